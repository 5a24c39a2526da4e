// The script thread of a mission: stackless coroutines that an engine calls, suspends and
// resumes.
//
// - ScriptTask<T> is a lazy, owning coroutine. Awaiting one starts it; when it finishes, its
//   awaiter goes on. Entry points, phase functions and every routine that may wait are
//   ScriptTasks.
// - A wait parks the innermost coroutine in its ScriptThread and hands control back to
//   whoever resumed the thread (the engine). The engine resumes the thread when the wait is
//   over; the parked coroutine goes on right after its wait. A wait that finds the mission
//   ended ends the chain instead: nothing after it runs.
// - Coroutine frames come from the ScriptArena of the thread, so a warmed-up mission makes no
//   heap allocation per tick or per wait. A coroutine finds its arena through its first
//   argument: member coroutines through their object (which provides `Arena()`), others by
//   taking a ScriptArena& first. A coroutine with neither does not compile.
#pragma once

#include <array>
#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace sortie {

// Allocator of coroutine frames for one script thread. Frames are taken from chunks in size
// classes of 64 bytes and go back to a free list of their class, so after the first plays of
// a mission's routines every frame is reused. Not thread-safe: one thread runs one mission.
class ScriptArena {
 public:
  ScriptArena() = default;
  ScriptArena(const ScriptArena&) = delete;
  ScriptArena& operator=(const ScriptArena&) = delete;
  ~ScriptArena() = default;

  // Inline for the common case, a frame of a size class already used: the free list of its
  // class gives the block back, its header as it was. A frame's size is a constant of its
  // coroutine, so the class is known when this is compiled into the coroutine's ramp.
  void* Allocate(std::size_t bytes) {
    const std::size_t granules = (sizeof(Header) + bytes + kGranule - 1) / kGranule;
    if (granules <= kClasses) {
      if (Header* reused = freeLists_[granules - 1]) {
        freeLists_[granules - 1] = reinterpret_cast<FreeBlock*>(reused + 1)->next;
        CountIn(granules * kGranule);
        return reused + 1;
      }
    }
    return AllocateNew(granules);
  }
  // Frees a block from any arena: the block's header names its arena.
  static void Free(void* block) noexcept {
    if (block == nullptr) return;
    Header* header = static_cast<Header*>(block) - 1;
    header->arena->Release(header);
  }

  // Bytes of frames now alive (their size classes).
  std::size_t BytesInUse() const noexcept { return bytesInUse_; }
  // Bytes taken from the heap so far (chunks and oversized frames).
  std::size_t BytesReserved() const noexcept { return bytesReserved_; }

 private:
  struct alignas(std::max_align_t) Header {
    ScriptArena* arena;
    std::size_t blockBytes;  // whole block, header included; a multiple of kGranule
  };
  // A free block keeps its header; the link to the next free block of its class is the first
  // word after the header.
  struct FreeBlock {
    Header* next;
  };
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 64;  // blocks up to 4 KiB come from chunks
  static constexpr std::size_t kChunkBytes = 16 * 1024;

  void CountIn(std::size_t blockBytes) noexcept { bytesInUse_ += blockBytes; }
  void* AllocateNew(std::size_t granules);
  void Release(Header* header) noexcept {
    const std::size_t blockBytes = header->blockBytes;
    bytesInUse_ -= blockBytes;
    const std::size_t granules = blockBytes / kGranule;
    if (granules > kClasses) {
      ReleaseOversized(header);
      return;
    }
    reinterpret_cast<FreeBlock*>(header + 1)->next = freeLists_[granules - 1];
    freeLists_[granules - 1] = header;
  }
  static void ReleaseOversized(Header* header) noexcept;

  std::array<Header*, kClasses> freeLists_{};  // by size in granules, minus one
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
  std::byte* chunkCursor_ = nullptr;
  std::size_t chunkLeft_ = 0;
  std::size_t bytesInUse_ = 0;
  std::size_t bytesReserved_ = 0;
};

// Something whose member coroutines take their frames from its arena.
template <class T>
concept ScriptArenaSource = requires(T& owner) {
  { owner.Arena() } -> std::same_as<ScriptArena&>;
};

// Thrown inside a script to stop it; the thread catches it and reports its text. (In a build
// without exceptions nothing throws it: the runaway guard cuts the script off instead.)
class ScriptFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

// A task's frame is reached through the handle that the coroutine passes to its initial
// suspension, never through coroutine_handle::from_promise or handle.promise(): g++ 12 may lay
// a frame out with its promise at another offset than those assume (seen in coroutines with a
// co_await inside an `if` condition), and resuming the computed handle then runs the wrong
// code.
struct PromiseBase {
  struct InitialAwaiter {
    PromiseBase* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> self) const noexcept { promise->self = self; }
    void await_resume() const noexcept {}
  };
  // Hands control to the awaiting coroutine when this one finishes, unless the awaiter's own
  // resume call is still running it: then the awaiter sees it done and goes on by itself.
  // Starting a child with a plain resume keeps the stack flat when a loop awaits many tasks
  // that finish at once, in every build (a symmetric transfer alone is not a guaranteed tail
  // call without optimisation or under sanitizers).
  struct FinalAwaiter {
    PromiseBase* promise;
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<>) const noexcept {
      if (promise->startedInline || !promise->continuation) return std::noop_coroutine();
      return promise->continuation;
    }
    void await_resume() const noexcept {}
  };

  InitialAwaiter initial_suspend() noexcept { return {this}; }
  FinalAwaiter final_suspend() noexcept { return {this}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  template <class Owner, class... Args>
  requires ScriptArenaSource<Owner>
  static void* operator new(std::size_t bytes, Owner& owner, Args&...) {
    return owner.Arena().Allocate(bytes);
  }
  template <class... Args>
  static void* operator new(std::size_t bytes, ScriptArena& arena, Args&...) {
    return arena.Allocate(bytes);
  }
  static void operator delete(void* block) noexcept { ScriptArena::Free(block); }
  // The placement forms that pair with the two allocation functions above (used only if a
  // promise's construction throws).
  template <class Owner, class... Args>
  requires ScriptArenaSource<Owner>
  static void operator delete(void* block, Owner&, Args&...) noexcept { ScriptArena::Free(block); }
  template <class... Args>
  static void operator delete(void* block, ScriptArena&, Args&...) noexcept {
    ScriptArena::Free(block);
  }

  std::coroutine_handle<> self;  // this coroutine
  // The routine's name and the routine that awaits it, so that a waiting script can say
  // where it waits. The name is a constant of the program: keeping it allocates nothing.
  const char* routine = "?";
  PromiseBase* parent = nullptr;
  std::coroutine_handle<> continuation;  // the coroutine that awaits it
  bool startedInline = false;
  std::exception_ptr error;
};

template <class T>
struct Promise : PromiseBase {
  template <class U>
  void return_value(U&& value) {
    result.emplace(std::forward<U>(value));
  }
  T TakeResult() {
    if (error) std::rethrow_exception(error);
    return std::move(*result);
  }
  std::optional<T> result;
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() const noexcept {}
  void TakeResult() const {
    if (error) std::rethrow_exception(error);
  }
};

}  // namespace detail

class ScriptThread;

// The name of a host's wait operation, as the chain of where a script waits ends with it. One
// byte, chosen when the program is compiled from the operation's name (a name not in the list
// does not compile), so that a wait stays small enough to travel in registers.
class WaitName {
 public:
  consteval WaitName(const char* name) : index_(IndexOf(name)) {}  // NOLINT: from a literal
  const char* Text() const noexcept { return kNames[index_]; }

 private:
  static constexpr const char* kNames[] = {"SetWaitOrExit", "SetWait"};
  static consteval unsigned char IndexOf(const char* name) {
    for (unsigned char i = 0; i < std::size(kNames); ++i)
      if (std::string_view(kNames[i]) == name) return i;
    NotTheNameOfAWaitOperation();  // not a constant expression: stops the compilation
    return 0;
  }
  // Reached only for a name that is not in the list. Not constexpr, so a WaitName made from
  // such a name does not compile, with this function's name in the message (a throw would do
  // the same but does not compile in an engine built without exceptions).
  static void NotTheNameOfAWaitOperation() noexcept {}
  unsigned char index_;
};

// A wait: parks the running coroutine on its thread for a number of frames. A wait made after
// the mission has ended (`ended`) does not wait: it ends the whole chain instead, so every
// routine on the way returns at once and none of them makes another host call. The thread
// then destroys the chain's frames and is idle again.
//
// A wait is 16 bytes with nothing to destroy, so the routine that makes it returns it in two
// registers, and co_await in a ScriptTask hands its fields and the waiting coroutine to the
// thread (ScriptThread::Prepare) and then only suspends. (A larger wait, returned through
// memory and copied whole into the coroutine's frame, made both compilers load it as wide
// words right after the routine had stored its fields one by one: loads that the CPU cannot
// serve from those stores and must wait out. That was most of the cost of a wait.)
struct [[nodiscard]] ScriptWait {
  ScriptThread* thread;
  int frames;
  bool ended;
  WaitName routine = "SetWaitOrExit";  // the wait's own name
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiting) const noexcept;
  void await_resume() const noexcept {}
};
static_assert(sizeof(ScriptWait) <= 16 && std::is_trivially_copyable_v<ScriptWait>,
              "a wait travels in registers");

template <class T = void>
class [[nodiscard]] ScriptTask {
 public:
  struct promise_type : detail::Promise<T> {
    // The default argument is evaluated in the coroutine itself, so it names the routine.
    explicit promise_type(const char* routine = __builtin_FUNCTION()) noexcept {
      this->routine = routine;
    }
    ScriptTask get_return_object() noexcept { return ScriptTask(this); }

    // Every co_await of a script passes here, which links a routine to the one that awaits
    // it and tells a wait who waits.
    template <class U>
    typename ScriptTask<U>::Awaiter await_transform(ScriptTask<U>&& child) noexcept {
      typename ScriptTask<U>::Awaiter awaiter = std::move(child).operator co_await();
      awaiter.child->parent = this;
      return awaiter;
    }
    std::suspend_always await_transform(ScriptWait wait) noexcept;
    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& other) noexcept {
      return std::forward<Awaitable>(other);
    }
  };

  ScriptTask() noexcept = default;
  ScriptTask(ScriptTask&& other) noexcept : promise_(std::exchange(other.promise_, nullptr)) {}
  ScriptTask& operator=(ScriptTask&& other) noexcept {
    if (this != &other) {
      Reset();
      promise_ = std::exchange(other.promise_, nullptr);
    }
    return *this;
  }
  ScriptTask(const ScriptTask&) = delete;
  ScriptTask& operator=(const ScriptTask&) = delete;
  // Destroying a task that is suspended destroys its frame and, through the task it awaits,
  // every frame below it.
  ~ScriptTask() { Reset(); }

  bool Valid() const noexcept { return promise_ != nullptr; }
  // Whether the finished task ended with an error rather than a result.
  bool Failed() const noexcept { return promise_ && promise_->error; }
  bool Done() const noexcept { return promise_ && promise_->self.done(); }
  T Result() { return promise_->TakeResult(); }

  struct Awaiter {
    promise_type* child;
    bool await_ready() const noexcept { return child->self.done(); }
    // Starts the child with a plain resume. If it finished at once the awaiting coroutine
    // goes on without suspending; otherwise the child is parked below and will hand control
    // back when it finishes.
    bool await_suspend(std::coroutine_handle<> awaiting) {
      child->continuation = awaiting;
      child->startedInline = true;
      child->self.resume();
      child->startedInline = false;
      return !child->self.done();
    }
    T await_resume() { return child->TakeResult(); }
  };
  Awaiter operator co_await() && noexcept { return Awaiter{promise_}; }

 private:
  friend class ScriptThread;
  explicit ScriptTask(promise_type* promise) noexcept : promise_(promise) {}
  void Reset() noexcept {
    if (promise_) promise_->self.destroy();
    promise_ = nullptr;
  }
  promise_type* promise_ = nullptr;
};

// The thread on which a mission's scripts run. The engine calls an entry point with Call;
// the thread runs it until it returns or waits. While it waits the engine must not call
// another entry point; after the frames of the wait it calls Resume.
class ScriptThread {
 public:
  enum class State {
    Idle,       // nothing is running: an entry point may be called
    Suspended,  // a script waits for WaitFrames() frames; Resume when they have passed
    Faulted,    // a script was stopped; Fault() says why. The thread takes no further call
  };

  // A script that makes this many host calls without suspending is taken to loop forever.
  static constexpr std::int64_t kDefaultHostCallBound = 200000;

  explicit ScriptThread(std::string moduleName, std::int64_t hostCallBound = kDefaultHostCallBound);
  ScriptThread(const ScriptThread&) = delete;
  ScriptThread& operator=(const ScriptThread&) = delete;
  ~ScriptThread();

  ScriptArena& Arena() noexcept { return arena_; }
  const ScriptArena& Arena() const noexcept { return arena_; }

  // Runs an entry point until it returns or waits. Only while Idle.
  State Call(ScriptTask<void> entry) {
    if (state_ != State::Idle) [[unlikely]]
      ThrowNotIdle();
    // Idle, the thread holds no chain: the entry becomes its root.
    root_.promise_ = std::exchange(entry.promise_, nullptr);
    hostCallsLeft_ = hostCallBound_;
    if (root_.promise_ != nullptr) root_.promise_->self.resume();
    return Settle();
  }
  // Continues the waiting script right after its wait. Only while Suspended.
  State Resume() {
    if (state_ != State::Suspended) [[unlikely]]
      ThrowNotSuspended();
    // Not const: older C++ libraries resume a handle that is not const only.
    std::coroutine_handle<> waiting = parked_;
    parked_ = {};
    hostCallsLeft_ = hostCallBound_;
    waiting.resume();
    return Settle();
  }

  State CurrentState() const noexcept { return state_; }
  int WaitFrames() const noexcept { return waitFrames_; }
  const std::string& Fault() const noexcept { return fault_; }

  // Parks the coroutine that waits; used by wait awaitables.
  void Park(std::coroutine_handle<> waiting, ScriptWait wait) noexcept {
    if (stopped_) [[unlikely]] {
      Abandon();
      return;
    }
    parked_ = waiting;
    parkedRoutine_ = nullptr;
    parkedWait_ = wait.routine;
    waitFrames_ = wait.frames;
  }
  // Takes a wait that the routine `waiter` is about to suspend in: parks the routine's
  // coroutine, noting where and for how long it waits, or, for a wait after the end, notes
  // that the chain ends.
  void Prepare(ScriptWait wait, const detail::PromiseBase* waiter) noexcept {
    if (wait.ended || stopped_) [[unlikely]] {
      Abandon();
      return;
    }
    parked_ = waiter->self;
    parkedRoutine_ = waiter;
    parkedWait_ = wait.routine;
    waitFrames_ = wait.frames;
  }

  // Where a suspended script waits, outermost first: the module, each routine of the chain
  // and the wait, e.g. "Mission0008 > PhaseTask_0001 > WaitingTargetAllDestroy >
  // SetWaitOrExit(6)". Empty while not suspended.
  std::string WaitChain() const;
  // The routines of the chain without building a text: fills `out` outermost first and
  // gives how many there are (at most out.size() are written). The names are the same with
  // every compiler: a function template's arguments and any qualification are left out
  // (g++ names a template's routine "Chase<sortie::script::Mission0010>", clang "Chase").
  std::size_t WaitRoutines(std::span<std::string_view> out) const noexcept;
  // A routine's name as the chain gives it: `name` without template arguments or scope.
  static std::string_view RoutineName(const char* name) noexcept;
  // Ends the running chain without resuming it: the thread destroys its frames once control
  // is back. Used by a wait made after the mission has ended.
  void Abandon() noexcept { abandoned_ = true; }

  // Counts one host call of the running script, and gives whether the call must be kept from
  // the engine. Once the calls since the last suspension pass the bound the script is stopped,
  // with a fault naming the module and the phase: a ScriptFault thrown out of the call where
  // exceptions are on; in a build without them the script is cut off instead (this gives true
  // from then on: its calls reach no engine, IsEnd answers TRUE, and its next wait ends its
  // chain), and a script that still makes as many calls again without any wait ends the
  // process with the fault's text (std::abort), as nothing else can stop it.
  bool CountHostCall() {
    if (--hostCallsLeft_ < 0) [[unlikely]]
      return Runaway();
    return false;
  }
  // Whether the script was cut off (built without exceptions; never otherwise).
  bool Stopped() const noexcept { return stopped_; }
  // The phase the script is in, for the runaway message.
  void SetPhase(int phase) noexcept { phase_ = phase; }

  // The mission's reports of its outcome, as its way to the engine (OutcomeWatch) sees them
  // pass: SetMissionFailure(TRUE) and CallbackMissionCompete, and the engine's own end of the
  // mission (IsEnd answered TRUE) before either. Read by the frame loop.
  // A script that was cut off reports nothing more.
  void NoteFailure() noexcept { failureReported_ = failureReported_ || !stopped_; }
  void NoteCompletion() noexcept { completionReported_ = completionReported_ || !stopped_; }
  void NoteEndSeen() noexcept {
    if (!failureReported_ && !completionReported_ && !stopped_) endedByEngine_ = true;
  }
  bool FailureReported() const noexcept { return failureReported_; }
  bool CompletionReported() const noexcept { return completionReported_; }
  // Whether the engine ended the mission (IsEnd gave TRUE) before the mission had reported a
  // failure or its completion: a mission the engine cut short, not one that was won.
  bool EndedByEngine() const noexcept { return endedByEngine_; }

 private:
  // After the script returned control: suspended, or done (or abandoned) and idle again.
  State Settle() {
    if (parked_) {
      state_ = State::Suspended;
      return state_;
    }
    waitFrames_ = 0;
    state_ = State::Idle;
    if (abandoned_ || stopped_ || root_.Failed()) [[unlikely]]
      return SettleEnded();
    root_.Reset();
    return State::Idle;
  }
  State SettleEnded();
  // The runaway guard's stop: throws, or cuts the script off (see CountHostCall).
  bool Runaway();
  // Misuse of the thread: a std::logic_error, or without exceptions the message on standard
  // error and std::abort.
  [[noreturn]] void ThrowNotIdle() const;
  [[noreturn]] void ThrowNotSuspended() const;

  std::string moduleName_;
  std::int64_t hostCallBound_;
  std::int64_t hostCallsLeft_ = 0;  // host calls until the runaway guard stops the script
  int phase_ = 0;
  ScriptArena arena_;      // declared before root_: frames die before their arena
  ScriptTask<void> root_;  // the entry point that runs or waits
  std::coroutine_handle<> parked_;
  const detail::PromiseBase* parkedRoutine_ = nullptr;
  WaitName parkedWait_ = "SetWaitOrExit";
  bool abandoned_ = false;
  bool failureReported_ = false;
  bool completionReported_ = false;
  bool endedByEngine_ = false;
  bool stopped_ = false;  // cut off by the runaway guard (built without exceptions)
  int waitFrames_ = 0;
  State state_ = State::Idle;
  std::string fault_;
};

inline void ScriptWait::await_suspend(std::coroutine_handle<> waiting) const noexcept {
  if (ended) {
    thread->Abandon();
  } else {
    thread->Park(waiting, *this);
  }
}

template <class T>
std::suspend_always ScriptTask<T>::promise_type::await_transform(ScriptWait wait) noexcept {
  wait.thread->Prepare(wait, this);
  return {};
}

}  // namespace sortie
