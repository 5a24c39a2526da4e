#include "host/script_task.h"

#include <algorithm>
#include <new>

namespace sortie {

void* ScriptArena::Allocate(std::size_t bytes) {
  const std::size_t granules = (sizeof(Header) + bytes + kGranule - 1) / kGranule;
  const std::size_t blockBytes = granules * kGranule;
  Header* header = nullptr;
  if (granules > kClasses) {
    // Rare: a frame larger than any size class gets a heap block of its own.
    header = static_cast<Header*>(::operator new(blockBytes));
    bytesReserved_ += blockBytes;
  } else if (FreeBlock* reused = freeLists_[granules - 1]) {
    freeLists_[granules - 1] = reused->next;
    header = reinterpret_cast<Header*>(reused);
  } else {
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
  bytesInUse_ += blockBytes;
  peakBytesInUse_ = std::max(peakBytesInUse_, bytesInUse_);
  return header + 1;
}

void ScriptArena::Free(void* block) noexcept {
  if (block == nullptr) return;
  Header* header = static_cast<Header*>(block) - 1;
  header->arena->Release(header);
}

void ScriptArena::Release(Header* header) noexcept {
  const std::size_t blockBytes = header->blockBytes;
  bytesInUse_ -= blockBytes;
  const std::size_t granules = blockBytes / kGranule;
  if (granules > kClasses) {
    ::operator delete(header);
    return;
  }
  auto* freed = reinterpret_cast<FreeBlock*>(header);
  freed->next = freeLists_[granules - 1];
  freeLists_[granules - 1] = freed;
}

ScriptThread::ScriptThread(std::string moduleName, long hostCallBound)
    : moduleName_(std::move(moduleName)), hostCallBound_(hostCallBound) {
  fault_.reserve(160);
}

ScriptThread::~ScriptThread() {
  // Destroy the chain before the arena goes: the root's frame owns every frame below it.
  parked_ = {};
  root_ = ScriptTask<void>();
}

ScriptThread::State ScriptThread::Call(ScriptTask<void> entry) {
  if (state_ != State::Idle) {
    throw std::logic_error(moduleName_ + ": an entry point was called while the script thread " +
                           (state_ == State::Suspended ? "waits" : "is stopped"));
  }
  root_ = std::move(entry);
  hostCallsSinceSuspend_ = 0;
  if (root_.Valid()) root_.RawHandle().resume();
  return Settle();
}

ScriptThread::State ScriptThread::Resume() {
  if (state_ != State::Suspended) {
    throw std::logic_error(moduleName_ + ": Resume was called while the script thread " +
                           (state_ == State::Idle ? "is idle" : "is stopped"));
  }
  std::coroutine_handle<> waiting = std::exchange(parked_, {});
  hostCallsSinceSuspend_ = 0;
  waiting.resume();
  return Settle();
}

void ScriptThread::Park(std::coroutine_handle<> waiting, const ScriptWait& wait) noexcept {
  parked_ = waiting;
  parkedRoutine_ = wait.waiter;
  parkedWait_ = wait.routine;
  waitFrames_ = wait.frames;
  hostCallsSinceSuspend_ = 0;
}

std::size_t ScriptThread::WaitRoutines(std::span<const char*> out) const noexcept {
  if (!parked_) return 0;
  std::size_t count = 0;
  for (const detail::PromiseBase* p = parkedRoutine_; p != nullptr; p = p->parent)
    ++count;
  std::size_t index = count;
  for (const detail::PromiseBase* p = parkedRoutine_; p != nullptr; p = p->parent) {
    --index;
    if (index < out.size()) out[index] = p->routine;
  }
  return count;
}

std::string ScriptThread::WaitChain() const {
  if (!parked_) return {};
  std::string chain = moduleName_;
  const char* routines[32];
  const std::size_t count = WaitRoutines(routines);
  for (std::size_t i = 0; i < count && i < std::size(routines); ++i) {
    chain += " > ";
    chain += routines[i];
  }
  chain += " > ";
  chain += parkedWait_ ? parkedWait_ : "wait";
  chain += '(';
  chain += std::to_string(waitFrames_);
  chain += ')';
  return chain;
}

ScriptThread::State ScriptThread::Settle() {
  if (abandoned_) {
    // The chain saw the end of the mission: drop it, frames and all.
    abandoned_ = false;
    parked_ = {};
    parkedRoutine_ = nullptr;
    root_ = ScriptTask<void>();
    waitFrames_ = 0;
    state_ = State::Idle;
    return state_;
  }
  if (parked_) {
    state_ = State::Suspended;
    return state_;
  }
  waitFrames_ = 0;
  state_ = State::Idle;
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
  root_ = ScriptTask<void>();
  return state_;
}

void ScriptThread::ThrowRunaway() const {
  throw ScriptFault(moduleName_ + ", phase " + std::to_string(phase_) + ": " +
                    std::to_string(hostCallBound_) +
                    " host calls without waiting; the script looks stuck in a loop and was "
                    "stopped");
}

}  // namespace sortie
