// The script thread: lazy tasks, waits that park the innermost coroutine, resumption right
// after the wait, clean destruction of a suspended chain, flat stacks and the runaway guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/script_task.h"

namespace sortie {
namespace {

// A tiny script owner: its member coroutines take frames from the thread's arena.
struct Script {
  ScriptThread thread{"TestScript", 1000};
  std::vector<std::string> log;
  int destroyed = 0;
  int* destroyedCount = &destroyed;  // frames count their destruction here

  ScriptArena& Arena() { return thread.Arena(); }

  ScriptWait Pause(int frames) { return ScriptWait{&thread, frames, false}; }

  // A local of this type dies with its coroutine frame, whether the body ran to its end or the
  // frame was destroyed while suspended. A task that never started has no witness yet and adds
  // nothing.
  struct Witness {
    Script* owner;
    ~Witness() { ++*owner->destroyedCount; }
  };

  // Waits only for a positive value, so one chain covers both paths: Root(30) parks here and later
  // logs 30 * 2 + 1 = 61, while Root(0) runs straight through and logs 1.
  ScriptTask<int> Leaf(int value) {
    Witness witness{this};
    log.push_back("leaf " + std::to_string(value));
    if (value > 0) co_await Pause(value);
    log.push_back("leaf done " + std::to_string(value));
    co_return value * 2;
  }
  ScriptTask<int> Middle(int value) {
    Witness witness{this};
    const int doubled = co_await Leaf(value);
    co_return doubled + 1;
  }
  ScriptTask<void> Root(int value) {
    Witness witness{this};
    const int result = co_await Middle(value);
    log.push_back("root " + std::to_string(result));
  }
  // Tag is not used in the body; it only puts template arguments into the routine's name.
  template <class Tag>
  ScriptTask<void> Generic() {
    co_await Pause(5);
  }
  ScriptTask<void> CallsGeneric() { co_await Generic<std::vector<std::string>>(); }
  ScriptTask<int> Immediate() { co_return 1; }
  // The frame holds sum by reference, so the caller's variable must outlive the task.
  ScriptTask<void> ManyImmediate(long count, long& sum) {
    for (long i = 0; i < count; ++i)
      sum += co_await Immediate();
  }
  ScriptTask<void> Throws() {
    throw ScriptFault("TestScript: broken");
    // Never reached, but it makes this function a coroutine. Without it the throw would happen
    // while the argument of Call is evaluated, before the thread could turn it into a fault.
    co_return;
  }
  ScriptTask<void> Runaway() {
    // Nothing here suspends, so the loop can end only by an exception out of CountHostCall.
    for (;;)
      thread.CountHostCall();
    co_return;
  }
};

TEST(ScriptThread, WaitParksTheInnermostCoroutineAndResumesRightAfterIt) {
  Script script;
  EXPECT_EQ(script.thread.Call(script.Root(30)), ScriptThread::State::Suspended);
  EXPECT_EQ(script.thread.WaitFrames(), 30);
  EXPECT_EQ(script.log, (std::vector<std::string>{"leaf 30"}));
  EXPECT_EQ(script.thread.Resume(), ScriptThread::State::Idle);
  EXPECT_EQ(script.log, (std::vector<std::string>{"leaf 30", "leaf done 30", "root 61"}));
  EXPECT_EQ(script.destroyed, 3);
  EXPECT_EQ(script.thread.Arena().BytesInUse(), 0u);
}

TEST(ScriptThread, ChainThatDoesNotWaitReturnsAtOnce) {
  Script script;
  EXPECT_EQ(script.thread.Call(script.Root(0)), ScriptThread::State::Idle);
  EXPECT_EQ(script.log.back(), "root 1");
}

TEST(ScriptThread, DestroyingASuspendedChainDestroysEveryFrame) {
  int destroyed = 0;
  {
    Script script;
    // Redirected before the first Call, the count lands in a variable that is still there after
    // the Script and its own counter are gone.
    script.destroyedCount = &destroyed;
    ASSERT_EQ(script.thread.Call(script.Root(100)), ScriptThread::State::Suspended);
    EXPECT_EQ(destroyed, 0);
    EXPECT_GT(script.thread.Arena().BytesInUse(), 0u);
  }
  EXPECT_EQ(destroyed, 3);  // and the asan build shows that nothing leaked
}

TEST(ScriptThread, AwaitingManyTasksThatFinishAtOnceKeepsTheStackFlat) {
  Script script;
  long sum = 0;
  // With this many rounds, even a little stack kept per await would add up to an overflow.
  EXPECT_EQ(script.thread.Call(script.ManyImmediate(2'000'000, sum)), ScriptThread::State::Idle);
  EXPECT_EQ(sum, 2'000'000);
}

TEST(ScriptThread, ErrorInAScriptStopsTheThreadWithItsText) {
  Script script;
  EXPECT_EQ(script.thread.Call(script.Throws()), ScriptThread::State::Faulted);
  EXPECT_EQ(script.thread.Fault(), "TestScript: broken");
}

TEST(ScriptThread, ScriptThatNeverWaitsIsStoppedNamingModuleAndPhase) {
  Script script;
  // Set before Call, since the fault text checked below must carry this number.
  script.thread.SetPhase(2);
  EXPECT_EQ(script.thread.Call(script.Runaway()), ScriptThread::State::Faulted);
  EXPECT_NE(script.thread.Fault().find("TestScript, phase 2"), std::string::npos)
      << script.thread.Fault();
  EXPECT_NE(script.thread.Fault().find("without waiting"), std::string::npos);
}

TEST(ScriptThread, CallingWhileSuspendedOrResumingWhileIdleIsRefused) {
  Script script;
  EXPECT_THROW((void)script.thread.Resume(), std::logic_error);
  ASSERT_EQ(script.thread.Call(script.Root(5)), ScriptThread::State::Suspended);
  // The refused call must leave the parked chain alone: the Resume after it still runs that chain
  // to its end.
  EXPECT_THROW((void)script.thread.Call(script.Root(5)), std::logic_error);
  EXPECT_EQ(script.thread.Resume(), ScriptThread::State::Idle);
}

// The chain of where a script waits is part of its trace, so it must not depend on how a
// compiler names a routine: a function template's arguments and a scope are left out.
TEST(ScriptThread, WaitChainNamesRoutinesTheSameWithEveryCompiler) {
  Script script;
  ASSERT_EQ(script.thread.Call(script.CallsGeneric()), ScriptThread::State::Suspended);
  EXPECT_EQ(script.thread.WaitChain(), "TestScript > CallsGeneric > Generic > SetWaitOrExit(5)");

  // The first name has a scope inside its template arguments: cutting at the last "::" alone would
  // leave "Mission0010>". In "operator<" the bracket belongs to the name and opens no argument
  // list.
  const std::pair<const char*, const char*> names[] = {
      {"Chase<sortie::script::{anonymous}::Mission0010>", "Chase"},
      {"Chase", "Chase"},
      {"sortie::script::Mission0010::Chase", "Chase"},
      {"operator()", "operator()"},
      {"operator<", "operator<"},
      {"Outer<Inner<int> >::operator()", "operator()"},
  };
  for (const auto& [given, expected] : names)
    EXPECT_EQ(ScriptThread::RoutineName(given), expected) << given;
}

TEST(ScriptArena, FramesAreReusedAfterWarmUp) {
  Script script;
  ASSERT_EQ(script.thread.Call(script.Root(1)), ScriptThread::State::Suspended);
  ASSERT_EQ(script.thread.Resume(), ScriptThread::State::Idle);
  // Taken after one full round, when the arena has already held the three frames of Root(1). The
  // same chain then repeats, so growth would mean that freed frames are not reused.
  const std::size_t reserved = script.thread.Arena().BytesReserved();
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(script.thread.Call(script.Root(1)), ScriptThread::State::Suspended);
    ASSERT_EQ(script.thread.Resume(), ScriptThread::State::Idle);
  }
  EXPECT_EQ(script.thread.Arena().BytesReserved(), reserved);
}

}  // namespace
}  // namespace sortie
