#include "host/script_task.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace sortie {

// The granules must include room for the header, since the caller gets the address just past it.
// Small blocks are cut one after another from the current chunk.
void* ScriptArena::AllocateNew(std::size_t granules) {
  const std::size_t blockBytes = granules * kGranule;
  Header* header = nullptr;
  if (granules > kClasses) {
    // Rare: a frame larger than any size class gets a heap block of its own.
    header = static_cast<Header*>(::operator new(blockBytes));
    bytesReserved_ += blockBytes;
  } else {
    // Whatever is left of the old chunk is not cut from again here once a block does not fit. If
    // the allocation throws, the cursor and the remaining size still describe the old chunk.
    if (chunkLeft_ < blockBytes) {
      chunks_.push_back(std::make_unique<std::byte[]>(kChunkBytes));
      chunkCursor_ = chunks_.back().get();
      chunkLeft_ = kChunkBytes;
      bytesReserved_ += kChunkBytes;
    }
    header = reinterpret_cast<Header*>(chunkCursor_);
    chunkCursor_ += blockBytes;
    chunkLeft_ -= blockBytes;
  }
  header->arena = this;
  header->blockBytes = blockBytes;
  CountIn(blockBytes);
  return header + 1;
}

void ScriptArena::ReleaseOversized(Header* header) noexcept {
  ::operator delete(header);
}

ScriptThread::ScriptThread(std::string moduleName, std::int64_t hostCallBound)
    : moduleName_(std::move(moduleName)),
      hostCallBound_(hostCallBound),
      hostCallsLeft_(hostCallBound) {
  fault_.reserve(160);
}

ScriptThread::~ScriptThread() {
  // Destroy the chain before the arena goes: the root's frame owns every frame below it.
  parked_ = {};
  root_ = ScriptTask<void>();
}

namespace {

// Misuse of the runtime by its caller. Without exceptions nothing can be thrown to it: the
// message goes to standard error and the process ends, as a failed assertion would end it.
[[noreturn]] void Misuse(const std::string& message) {
#if defined(__cpp_exceptions)
  throw std::logic_error(message);
#else
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
#endif
}

}  // namespace

void ScriptThread::ThrowNotIdle() const {
  Misuse(moduleName_ + ": an entry point was called while the script thread " +
         (state_ == State::Suspended ? "waits" : "is stopped"));
}

void ScriptThread::ThrowNotSuspended() const {
  Misuse(moduleName_ + ": Resume was called while the script thread " +
         (state_ == State::Idle ? "is idle" : "is stopped"));
}

std::string_view ScriptThread::RoutineName(const char* name) noexcept {
  const std::string_view full = name != nullptr ? name : "?";
  // The last component of a qualified name ("Outer<A::B>::Chase"): after the last "::" outside
  // template arguments, and before an operator's own name, whose '<' or '>' are no brackets.
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (depth == 0 && full.substr(i).starts_with("operator")) break;
    if (full[i] == '<') {
      ++depth;
    } else if (full[i] == '>') {
      // A stray '>' must not take the depth below zero, or no later "::" would count as outside
      // brackets. In "Outer<A::B>::Chase" only the "::" at index 11 counts, so the name starts at
      // 13.
      if (depth > 0) --depth;
    } else if (depth == 0 && full.substr(i).starts_with("::")) {
      start = i + 2;
      ++i;
    }
  }
  std::string_view routine = full.substr(start);
  // A specialisation's arguments ("Chase<sortie::script::Mission0010>").
  if (!routine.starts_with("operator")) routine = routine.substr(0, routine.find('<'));
  return routine;
}

std::size_t ScriptThread::WaitRoutines(std::span<std::string_view> out) const noexcept {
  if (!parked_) return 0;
  std::size_t count = 0;
  for (const detail::PromiseBase* p = parkedRoutine_; p != nullptr; p = p->parent)
    ++count;
  // The walk goes from the innermost routine outwards, so filling from the back puts the outermost
  // first: with three routines the parked one lands at index 2. A short span loses the innermost
  // names, yet the full count is returned.
  std::size_t index = count;
  for (const detail::PromiseBase* p = parkedRoutine_; p != nullptr; p = p->parent) {
    --index;
    if (index < out.size()) out[index] = RoutineName(p->routine);
  }
  return count;
}

std::string ScriptThread::WaitChain() const {
  if (!parked_) return {};
  std::string chain = moduleName_;
  std::string_view routines[32];
  const std::size_t count = WaitRoutines(routines);
  for (std::size_t i = 0; i < count && i < std::size(routines); ++i) {
    chain += " > ";
    chain += routines[i];
  }
  chain += " > ";
  chain += parkedWait_.Text();
  chain += '(';
  chain += std::to_string(waitFrames_);
  chain += ')';
  return chain;
}

ScriptThread::State ScriptThread::SettleEnded() {
  if (abandoned_) {
    // The chain saw the end of the mission, or was cut off: drop it, frames and all.
    abandoned_ = false;
    parked_ = {};
    parkedRoutine_ = nullptr;
    root_ = ScriptTask<void>();
    waitFrames_ = 0;
    state_ = stopped_ ? State::Faulted : State::Idle;
    return state_;
  }
  if (stopped_) {
    // Cut off, and the entry point returned without another wait.
    root_ = ScriptTask<void>();
    waitFrames_ = 0;
    state_ = State::Faulted;
    return state_;
  }
#if defined(__cpp_exceptions)
  if (root_.Done()) {
    try {
      root_.Result();
    } catch (const std::exception& error) {
      fault_ = error.what();
      state_ = State::Faulted;
    } catch (...) {
      fault_ = moduleName_ + ": the script stopped with an unknown error";
      state_ = State::Faulted;
    }
  }
#endif
  root_ = ScriptTask<void>();
  return state_;
}

bool ScriptThread::Runaway() {
  if (stopped_) {
    // Cut off already, and still no wait: nothing but the end of the process stops it.
    if (hostCallsLeft_ < -hostCallBound_) {
      std::fprintf(stderr, "%s\n", fault_.c_str());
      std::abort();
    }
    return true;
  }
  std::string fault = moduleName_ + ", phase " + std::to_string(phase_) + ": " +
                      std::to_string(hostCallBound_) +
                      " host calls without waiting; the script looks stuck in a loop and was "
                      "stopped";
#if defined(__cpp_exceptions)
  throw ScriptFault(fault);
#else
  fault_ = std::move(fault);
  stopped_ = true;
  return true;
#endif
}

}  // namespace sortie
