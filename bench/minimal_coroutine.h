// The yardstick for the script thread: the least a wait three coroutines deep can cost with
// pooled frames. A lazy task whose frames come from a free list owned by its thread, that
// starts its child by symmetric transfer and hands control back the same way; a wait that
// asks the host the same two questions as the missions' wait (is the mission over, set the
// wait) and parks the innermost coroutine. No chain of where it waits, no end of the whole
// chain, no runaway guard, no error: what the script thread does beyond this is its overhead.
#pragma once

#include <coroutine>
#include <cstddef>
#include <new>
#include <utility>

#include "host/mission_host.h"

namespace sortie::bench::minimal {

// Frames of one size class, reused through a free list.
class FramePool {
 public:
  FramePool() = default;
  FramePool(const FramePool&) = delete;
  FramePool& operator=(const FramePool&) = delete;
  ~FramePool() {
    while (free_ != nullptr)
      ::operator delete(std::exchange(free_, free_->next));
  }
  void* Allocate(std::size_t bytes) {
    if (bytes > kBlockBytes) throw std::bad_alloc();
    if (free_ == nullptr) return ::operator new(kBlockBytes);
    return std::exchange(free_, free_->next);
  }
  void Free(void* block) noexcept {
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_;
    free_ = freed;
  }

 private:
  static constexpr std::size_t kBlockBytes = 256;
  struct FreeBlock {
    FreeBlock* next;
  };
  FreeBlock* free_ = nullptr;
};

// The host's questions of a wait (is the mission over; if not, set the wait) and of a tick,
// out of line as the missions' own are.
bool AskAndSetWait(MissionHost& host, int frames);
bool AskIsEnd(MissionHost& host);

struct Thread {
  FramePool pool;
  std::coroutine_handle<> parked;
};

class Task {
 public:
  struct promise_type {
    // A frame remembers its pool just before the frame, so that delete finds it.
    template <class Owner>
    static void* operator new(std::size_t bytes, Owner& owner) {
      void* block = owner.thread.pool.Allocate(bytes + sizeof(FramePool*));
      *static_cast<FramePool**>(block) = &owner.thread.pool;
      return static_cast<FramePool**>(block) + 1;
    }
    static void operator delete(void* frame) noexcept {
      FramePool** block = static_cast<FramePool**>(frame) - 1;
      (*block)->Free(block);
    }
    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
        return self.promise().continuation;
      }
      void await_resume() const noexcept {}
    };
    Task get_return_object() noexcept {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Nothing here throws. (A handler that calls std::terminate crashes clang 14's coroutine
    // splitting at -O3.)
    void unhandled_exception() noexcept {}
    std::coroutine_handle<> continuation = std::noop_coroutine();
  };

  explicit Task(std::coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }

  struct Awaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
      child.promise().continuation = awaiting;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }
  std::coroutine_handle<> Handle() const noexcept { return handle_; }

 private:
  std::coroutine_handle<promise_type> handle_;
};

struct Park {
  Thread* thread;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> waiting) const noexcept { thread->parked = waiting; }
  void await_resume() const noexcept {}
};

// A task function, a waiting routine and a routine inside it that waits six frames at a time;
// and a tick.
struct Script {
  explicit Script(MissionHost& mission) : host(&mission) {}
  MissionHost* host;
  Thread thread;
  long ticks = 0;

  Task Outer() { co_await Middle(); }
  Task Middle() { co_await Inner(); }
  Task Inner() {
    while (AskAndSetWait(*host, 6))
      co_await Park{&thread};
  }
  // A tick of a polling phase: one question, no wait.
  Task Tick() {
    if (!AskIsEnd(*host)) ++ticks;
    co_return;
  }
};

}  // namespace sortie::bench::minimal
