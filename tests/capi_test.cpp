// The C interface: every mission of the catalogue played through it, with a table of C callbacks
// that forward to the reference host, gives the same trace bytes as the C++ path; its errors are
// values with a message; no exception crosses it; its readers give the header and catalogue.
#include <gtest/gtest.h>

#include <sortie/sortie.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/default_host.h"
#include "host/mission_catalogue.h"
#include "host/mission_driver.h"
#include "host/module_tree.h"
#include "report/trace_writers.h"
#include "sim/play.h"
#include "sim/reference_host.h"
#include "sim/tracing_host.h"

namespace sortie::testing {
namespace {

// A text of size 0 is given "" instead of its own data pointer, so a null pointer in an empty text
// never reaches a string_view. A non-empty text is viewed, not copied: the result lives only as
// long as the bytes behind it, so a caller that keeps it must make a std::string, as the fault
// text below does.
std::string_view View(sortie_text text) {
  return {text.size == 0 ? "" : text.data, text.size};
}
// Serves for directions as well as places: ResetPlayerPos and SetShipAngle pass their direction
// through it too.
Position Pos(sortie_position p) {
  return {p.x, p.y, p.z};
}
sortie_work_data Work(WorkData d) {
  return {d.number, {d.pos.x, d.pos.y, d.pos.z}};
}

// What the callbacks reach through `user`: the C++ host that answers and where the module's
// standard output goes.
struct Forward {
  // Not owned. It may be a TracingHost around the reference host, when the calls are to be
  // recorded, or the reference host itself, as in OutcomeThroughC.
  MissionHost* host;
  // May stay null, in which case the table's StandardOutput callback drops the line.
  StandardOutput* output = nullptr;
};
// The cast is unchecked, so the `user` handed over with a ForwardingTable must point to a Forward
// that outlives the mission. A null `user` is passed only where the open is expected to be refused
// before any callback could run.
MissionHost& H(void* user) {
  return *static_cast<Forward*>(user)->host;
}

// A table in which every operation forwards to a C++ host.
sortie_host ForwardingTable() {
  // Value initialisation leaves every entry that is not assigned below null. The lambdas capture
  // nothing, because only then do they convert to plain C function pointers; whatever they need
  // has to come through the first argument.
  sortie_host t{};
  t.size = SORTIE_HOST_SIZE;
  t.SetWait = [](void* u, int frames) { H(u).SetWait(frames); };
  t.IsEnd = [](void* u) { return H(u).IsEnd(); };
  t.IsMissionStartWaiting = [](void* u) { return H(u).IsMissionStartWaiting(); };
  t.StartHomePositionSetting = [](void* u, int count) { H(u).StartHomePositionSetting(count); };
  // C has no overloading, so the one C++ name with one or two arguments takes two table entries.
  // GetGameSceneWorkData and its Of form below are split the same way. Each entry must call the
  // overload with its own number of arguments, or the recorded calls would differ from the C++
  // path.
  t.StartHomePositionSettingArrival = [](void* u, int count, int arrival) {
    H(u).StartHomePositionSetting(count, arrival);
  };
  t.CallbackMissionStart = [](void* u) { H(u).CallbackMissionStart(); };
  t.CallbackPhaseStart = [](void* u) { H(u).CallbackPhaseStart(); };
  t.CallbackPhaseFinish = [](void* u) { H(u).CallbackPhaseFinish(); };
  t.CallbackMissionCompete = [](void* u) { H(u).CallbackMissionCompete(); };
  t.SetMissionFailure = [](void* u, int flag) { H(u).SetMissionFailure(flag); };
  t.SetMissionRandSeed = [](void* u, int seed) { H(u).SetMissionRandSeed(seed); };
  t.GetSystemInfo = [](void* u, int key) { return H(u).GetSystemInfo(key); };
  // The answer goes out through a pointer here, whereas the older table returns it by value. That
  // difference is why the version test cannot copy this entry and writes its own.
  t.GetGameSceneWorkData = [](void* u, int key, sortie_work_data* answer) {
    *answer = Work(H(u).GetGameSceneWorkData(key));
  };
  t.GetGameSceneWorkDataOf = [](void* u, int key, int group, sortie_work_data* answer) {
    *answer = Work(H(u).GetGameSceneWorkData(key, group));
  };
  t.SetupPlayer = [](void* u, sortie_position pos, int control, int arrival) {
    H(u).SetupPlayer(Pos(pos), control, arrival);
  };
  t.AddEnemyShip = [](void* u, int ship, int count, sortie_position pos, double radius, int pattern,
                      int group, int arrival) {
    return H(u).AddEnemyShip(ship, count, Pos(pos), radius, pattern, group, arrival);
  };
  t.AddFriendlyShip = [](void* u, int ship, int count, sortie_position pos, double radius,
                         int pattern, int group, int arrival) {
    return H(u).AddFriendlyShip(ship, count, Pos(pos), radius, pattern, group, arrival);
  };
  t.KillShip = [](void* u, int side, int group, int removal) {
    H(u).KillShip(side, group, removal);
  };
  t.ShipWarp = [](void* u, int side, int group, int arrival) {
    H(u).ShipWarp(side, group, arrival);
  };
  t.ResetPlayerPos = [](void* u, sortie_position pos, sortie_position direction, int flag) {
    H(u).ResetPlayerPos(Pos(pos), Pos(direction), flag);
  };
  t.PlayerRecovery = [](void* u) { H(u).PlayerRecovery(); };
  t.SetShipRecoveryCapacity = [](void* u, int side, int group, int capacity) {
    H(u).SetShipRecoveryCapacity(side, group, capacity);
  };
  t.SetFriendlyAI = [](void* u, int group, int behaviour) { H(u).SetFriendlyAI(group, behaviour); };
  t.SetEnemyAI = [](void* u, int group, int behaviour) { H(u).SetEnemyAI(group, behaviour); };
  t.SetAiAttackMode = [](void* u, int side, int group, int mode) {
    H(u).SetAiAttackMode(side, group, mode);
  };
  t.SetShipSpeed = [](void* u, int side, int group, double speed) {
    H(u).SetShipSpeed(side, group, speed);
  };
  t.SetShipArea = [](void* u, int side, int group, sortie_position pos, double r1, double r2,
                     double r3) { H(u).SetShipArea(side, group, Pos(pos), r1, r2, r3); };
  t.SetShipMove = [](void* u, int side, int group, sortie_position pos, double radius, int frames) {
    H(u).SetShipMove(side, group, Pos(pos), radius, frames);
  };
  t.SetShipMoveArea = [](void* u, int side, int group, sortie_position pos, double radius) {
    H(u).SetShipMoveArea(side, group, Pos(pos), radius);
  };
  t.SetShipAngle = [](void* u, int side, int group, sortie_position direction, double unused) {
    H(u).SetShipAngle(side, group, Pos(direction), unused);
  };
  t.SetLeaderShip = [](void* u, int side, int group, int mode) {
    H(u).SetLeaderShip(side, group, mode);
  };
  t.SetDestoryTarget = [](void* u, int group, int flag) { H(u).SetDestoryTarget(group, flag); };
  t.SetEscortTarget = [](void* u, int group, int flag) { H(u).SetEscortTarget(group, flag); };
  t.IsAllTargetDestory = [](void* u) { return H(u).IsAllTargetDestory(); };
  t.ShowDestoryTargetNavi = [](void* u, int unused) { H(u).ShowDestoryTargetNavi(unused); };
  t.AddDestoryTargetNavi = [](void* u, int count) { H(u).AddDestoryTargetNavi(count); };
  t.HideDestoryTargetNavi = [](void* u) { H(u).HideDestoryTargetNavi(); };
  t.ShowEscortTargetNavi = [](void* u, int unused) { H(u).ShowEscortTargetNavi(unused); };
  t.HideEscortTargetNavi = [](void* u) { H(u).HideEscortTargetNavi(); };
  t.SetLastPhaseTime = [](void* u, int frames) { H(u).SetLastPhaseTime(frames); };
  t.IsPhaseTimeOver = [](void* u) { return H(u).IsPhaseTimeOver(); };
  t.StopLastPhaseTime = [](void* u, int flag) { H(u).StopLastPhaseTime(flag); };
  t.EndLastPhaseTime = [](void* u) { H(u).EndLastPhaseTime(); };
  t.ShowPhaseScore = [](void* u) { H(u).ShowPhaseScore(); };
  // The two texts go on as views of the caller's bytes, without a copy, so they are good for the
  // length of this call.
  t.SetLocateNavi = [](void* u, int slot, sortie_position pos, double radius, sortie_text en,
                       sortie_text jp) {
    H(u).SetLocateNavi(slot, Pos(pos), radius, View(en), View(jp));
  };
  t.IsIntoLocateArea = [](void* u, int slot) { return H(u).IsIntoLocateArea(slot); };
  t.RemoveLocateNavi = [](void* u) { H(u).RemoveLocateNavi(); };
  t.SetFrontLine = [](void* u, sortie_position pos, double radius) {
    H(u).SetFrontLine(Pos(pos), radius);
  };
  t.SetPlayAreaBox = [](void* u, double w, double h, double d) { H(u).SetPlayAreaBox(w, h, d); };
  t.SetPlayerControllMode = [](void* u, int control, int camera) {
    H(u).SetPlayerControllMode(control, camera);
  };
  t.SetPlayerNoPoermission = [](void* u, int control, int flag) {
    H(u).SetPlayerNoPoermission(control, flag);
  };
  t.SetEventCameraPos = [](void* u, sortie_position pos, int frames) {
    H(u).SetEventCameraPos(Pos(pos), frames);
  };
  t.SetEventCameraLookAtShip = [](void* u, int side, int index, int frames) {
    H(u).SetEventCameraLookAtShip(side, index, frames);
  };
  t.ShowMessage = [](void* u, int place, sortie_text en, sortie_text jp) {
    H(u).ShowMessage(place, View(en), View(jp));
  };
  t.ShowMessageType = [](void* u, int place, int message) { H(u).ShowMessageType(place, message); };
  t.ShowTerop = [](void* u, int caption, int number) { H(u).ShowTerop(caption, number); };
  t.ShowTeropMsg = [](void* u, sortie_text en, sortie_text jp) {
    H(u).ShowTeropMsg(View(en), View(jp));
  };
  t.ShowImageTerop = [](void* u, int slot, sortie_text i1, sortie_text i2, double x, double y,
                        double w, double h, int appearance, int effect, int frames) {
    H(u).ShowImageTerop(slot, View(i1), View(i2), x, y, w, h, appearance, effect, frames);
  };
  t.HideImageTerop = [](void* u, int slot) { H(u).HideImageTerop(slot); };
  t.ShowScreenImage = [](void* u, sortie_text i1, sortie_text i2, double w, double h, int frames) {
    H(u).ShowScreenImage(View(i1), View(i2), w, h, frames);
  };
  t.ScreenFade = [](void* u, int mode) { H(u).ScreenFade(mode); };
  t.PlayBGM = [](void* u, int piece, int loop) { H(u).PlayBGM(piece, loop); };
  t.StopBGM = [](void* u) { H(u).StopBGM(); };
  t.AddGameObject = [](void* u, int layer, int count, sortie_position pos, double radius,
                       int placement, int object) {
    H(u).AddGameObject(layer, count, Pos(pos), radius, placement, object);
  };
  t.DebugPrint = [](void* u, sortie_text text) { H(u).DebugPrint(View(text)); };
  // The module's printed lines go to `output` and not to `host`. In PlayThroughC that means they
  // reach the reference host directly and do not pass through the tracing host that wraps it for
  // the mission's calls.
  t.StandardOutput = [](void* u, sortie_text line) {
    if (StandardOutput* out = static_cast<Forward*>(u)->output) out->WriteLine(View(line));
  };
  return t;
}

// The run of sim/play.cpp, with the mission loaded and driven through the C interface: the
// same host, the same frame loop and the same bookkeeping, so that both runs' traces can be
// compared byte for byte.
PlayResult PlayThroughC(const MissionModuleEntry& entry, const Scenario& scenario) {
  PlayResult result;
  result.module = std::string(entry.path);
  result.scenario = scenario;
  const MissionDefinition& header = entry.header();
  result.titleJp = header.missionTitle_jp;
  result.titleEn = header.missionTitle_en;
  result.label = header.missionLabel_en;

  // Declared before the tracer, which is built with it, and advanced by the loop before each step.
  // The frame recorded with a call is later compared with the frames the library reports, so
  // moving the increment after the step would put the calls one frame early.
  long frame = 0;
  ReferenceHost host(scenario, &header);
  TracingHost trace(host, frame);
  // Mission calls go through the tracer and on to the reference host; standard output goes to the
  // reference host alone.
  Forward forward{&trace, &host};
  const sortie_host table = ForwardingTable();
  sortie_mission* mission = nullptr;
  sortie_error error{};
  // This function returns a value, so gtest's ASSERT macros cannot be used in it. A failed open is
  // recorded with ADD_FAILURE and the result returned without calls, which then also fails the
  // comparison with the C++ trace.
  if (sortie_mission_open({entry.path.data(), entry.path.size()}, &table, &forward, &mission,
                          &error) != SORTIE_OK) {
    ADD_FAILURE() << entry.path << ": " << error.message;
    return result;
  }
  // The switch has to be set between open and start: once a mission is started the library answers
  // SORTIE_ERROR_STATE, as ErrorsAreValuesWithAMessage checks.
  if (scenario.debug) {
    EXPECT_EQ(sortie_mission_set_debug(mission, 1, &error), SORTIE_OK);
  }

  // Pairs the index of a SetWait call with the wait chain read just after it. The calls still
  // belong to the tracer while the mission runs, so the chains are kept aside and joined to them
  // by index at the end.
  std::vector<std::pair<std::size_t, std::string>> wheres;
  std::size_t callsSeen = 0;
  // Runs after the start and after each step, while the chain can still be read. It searches
  // backwards through the calls added since the last look, because the newest SetWait is the one
  // the script is now suspended on. With callsSeen 10 and 14 calls, it looks at indexes 13, 12, 11
  // and 10 and stops at the first SetWait.
  const auto noteWhere = [&] {
    const std::vector<HostCall>& calls = trace.Calls();
    if (sortie_mission_state(mission) == SORTIE_STATE_SUSPENDED) {
      for (std::size_t i = calls.size(); i > callsSeen; --i) {
        if (calls[i - 1].Is(Operation::SetWait)) {
          // The first call, with no buffer, gives the length without the closing NUL; the second
          // writes into a string of that length. The size passed is one more, so that the NUL
          // lands on the string's own terminator and the last character is not cut off.
          std::string where(sortie_mission_wait_chain(mission, nullptr, 0), '\0');
          sortie_mission_wait_chain(mission, where.data(), where.size() + 1);
          wheres.emplace_back(i - 1, std::move(where));
          break;
        }
      }
    }
    // Moved on even when the mission is not suspended. Otherwise a SetWait from an earlier step
    // could be found again later and given a chain that does not belong to it.
    callsSeen = calls.size();
  };

  // The start already calls into the host, so the host must know frame 0 before it.
  host.SetFrame(0);
  // The status is not looked at here or at the step below: a fault shows in the mission's state,
  // which the loop tests before each frame.
  sortie_mission_start(mission, &error);
  noteWhere();
  int ticksAfterCompletion = 0;
  // A negative budget counts as 0, which leaves the start alone and steps no frame. With a budget
  // of 3 the loop steps frames 1, 2 and 3 and stops when it finds frame 3 at the limit.
  const long budget = std::max(0L, scenario.frameBudget);
  while (sortie_mission_state(mission) != SORTIE_STATE_FAULTED) {
    // Tested before the budget, so a mission that has completed and run its extra ticks ends here.
    // A run that reaches the budget after completing is not marked exhausted either, since that
    // mark needs a complete count of 0.
    if (host.CompleteCount() > 0 && ticksAfterCompletion >= scenario.ticksAfterCompletion) break;
    if (frame >= budget) {
      result.budgetExhausted = host.CompleteCount() == 0;
      break;
    }
    ++frame;
    host.SetFrame(frame);
    // These values, down to phaseBefore, are read before the step so that the checks after it can
    // tell what this one step changed. Reading any of them later would hide the change.
    const long ticks = sortie_mission_ticks(mission);
    const long completes = host.CompleteCount();
    const bool over = completes > 0 || host.EndSeen();
    int stateBefore = 0;
    const int phaseBefore = sortie_mission_phase(mission, &stateBefore);

    sortie_mission_step(mission, &error);
    EXPECT_EQ(sortie_mission_frame(mission), frame);
    noteWhere();

    // A step during which MissionTask did not run, such as one spent waiting, leaves the tick
    // count as it was and is skipped. Once the mission has completed or the host has ended it, a
    // tick must report exactly one CallbackMissionCompete: with 1 before the step, 2 is right
    // after it, and 1 is noted as "reported 0".
    if (sortie_mission_ticks(mission) != ticks) {
      if (over && host.CompleteCount() != completes + 1) {
        host.NoteInvariantBreak("the tick at frame " + std::to_string(frame) + " reported " +
                                std::to_string(host.CompleteCount() - completes) +
                                " CallbackMissionCompete calls, not one");
      }
      // Uses the count from before the step, so the tick that first completes the mission is not
      // counted as one after completion. With ticksAfterCompletion set to 2, the loop goes on for
      // two further ticks.
      if (completes > 0) ++ticksAfterCompletion;
    }
    int stateAfter = 0;
    sortie_mission_phase(mission, &stateAfter);
    // A phase is recorded at the frame its state leaves PHASE_START. The number comes from before
    // the step, because the same step may already have moved on to another phase.
    if (stateBefore == PHASE_START && stateAfter != PHASE_START) {
      result.phases.push_back({phaseBefore, frame});
    }
  }

  if (sortie_mission_state(mission) == SORTIE_STATE_FAULTED) {
    // Copied into a string because the text is read from the mission, which is freed further down.
    result.fault = std::string(View(sortie_mission_fault(mission)));
  }
  // The outcome the library reports is the one the mission's own calls and the host's answers
  // gave, at their frames: failed from its first SetMissionFailure(TRUE), else, at its first
  // CallbackMissionCompete, ended when the host had answered IsEnd TRUE before, completed
  // otherwise; else running; over from that first CallbackMissionCompete.
  sortie_outcome expected = SORTIE_OUTCOME_RUNNING;
  // -1 stands for "not yet" in both frames, and it is also what the library is expected to report
  // for an outcome still running and a mission not over.
  long expectedFrame = -1;
  long overFrame = -1;
  bool endSeen = false;
  for (const HostCall& call : trace.Calls()) {
    // Only the first failure counts, and only before the mission is over; a later one changes
    // neither the outcome nor its frame. For example, a failure at frame 500, an IsEnd answered
    // TRUE at 600 and a CallbackMissionCompete at 600 give failed at 500 and over at 600.
    if (call.Is(Operation::SetMissionFailure) && call.As<op::SetMissionFailure>()->flag == TRUE &&
        expected != SORTIE_OUTCOME_FAILED && overFrame < 0) {
      expected = SORTIE_OUTCOME_FAILED;
      expectedFrame = call.frame;
    }
    // The result is optional, so its presence is tested before it is read. An IsEnd answered TRUE
    // only after the mission is over does not turn a completion into an ending.
    if (call.Is(Operation::IsEnd) && call.result && call.result->integer == TRUE && overFrame < 0) {
      endSeen = true;
    }
    if (call.Is(Operation::CallbackMissionCompete) && overFrame < 0) {
      overFrame = call.frame;
      if (expected == SORTIE_OUTCOME_RUNNING) {
        expected = endSeen ? SORTIE_OUTCOME_ENDED : SORTIE_OUTCOME_COMPLETED;
        expectedFrame = call.frame;
      }
    }
  }
  // -2 is neither a frame nor the library's -1, so an outcome call that left the variable
  // unwritten would fail the comparison below.
  int64_t outcomeFrame = -2;
  EXPECT_EQ(sortie_mission_outcome(mission, &outcomeFrame), expected) << entry.path;
  EXPECT_EQ(outcomeFrame, expectedFrame) << entry.path;
  EXPECT_EQ(sortie_mission_over_frame(mission), overFrame) << entry.path;
  // Freed after the last read through the handle and while forward, tracer and host still exist.
  // From here the result is filled from the host and the tracer alone.
  sortie_mission_free(mission);
  result.frames = frame;
  result.completedAt = host.FirstCompleteFrame();
  // This part follows the reference host's own record and not the outcome the library reported,
  // which was checked above. The order matters: a failure reported before the host ended the
  // mission must read as failed, so FailureReported is asked before EndSeen.
  if (host.CompleteCount() == 0) {
    result.outcome = Outcome::Unfinished;
    result.reason = EndReason::FrameBudget;
  } else if (host.FailureReported()) {
    result.outcome = Outcome::Failed;
    result.reason = ReasonOfFailure(host.Failure());
  } else if (host.EndSeen()) {
    result.outcome = Outcome::Ended;
    result.reason = EndReason::HostEnd;
  } else {
    result.outcome = Outcome::Completed;
    result.reason = EndReason::MissionComplete;
  }
  result.hostCalls = trace.CallCount();
  result.invariantBreaks = host.InvariantBreaks();
  result.notes = host.TakeNotes();
  for (const HostNote& note : result.notes) {
    if (note.kind == HostNote::Kind::Remark) ++result.remarks;
  }
  // The calls leave the tracer here, after their count was read. They keep their order, which is
  // why the indexes saved in wheres still point at the right SetWait calls in the next loop.
  result.calls = trace.TakeCalls();
  for (auto& [index, where] : wheres)
    result.calls[index].where = std::move(where);
  return result;
}

// The mission's calls and the host's notes; the battle's records are the reference host's
// own, which the C path's test host does not keep.
std::string JsonLines(const PlayResult& result) {
  std::ostringstream out;
  WriteJsonLines(out, result, false);
  return out.str();
}

// Every listed mission under every scenario preset, and the debug mission with its switch on.
TEST(CInterface, EveryCatalogueMissionTracesTheSameBytesAsTheCppPath) {
  std::vector<std::string> faults;
  const auto catalogue = MissionCatalogue::Build(MissionModules(), faults);
  ASSERT_TRUE(catalogue.has_value());
  sortie_catalogue* c = nullptr;
  ASSERT_EQ(sortie_catalogue_open(&c, nullptr), SORTIE_OK);
  // Equal counts, together with the path comparison inside the loop, let one index serve for both
  // catalogues.
  ASSERT_EQ(sortie_catalogue_count(c), catalogue->Missions().size());
  int played = 0;
  bool rescueFailed = false;  // Mission0014 played to its failure (the outcome's test above)
  for (std::size_t i = 0; i < sortie_catalogue_count(c); ++i) {
    sortie_module listed{};
    ASSERT_EQ(sortie_catalogue_mission(c, i, &listed, nullptr), SORTIE_OK);
    ASSERT_EQ(View(listed.path), catalogue->Missions()[i].module->path);
    const MissionModuleEntry& entry = *catalogue->Missions()[i].module;
    // A listed entry without a load function has nothing to play and is left out of the count in
    // `played`.
    if (entry.load == nullptr) continue;
    for (const std::string_view preset : ScenarioPresetNames()) {
      for (const bool debug : {false, true}) {
        // The debug switch doubles the run for a single pair, Mission0000 under "clear"; every
        // other mission and preset is played with it off.
        if (debug && (preset != "clear" || BareName(entry.path) != "Mission0000")) continue;
        Scenario scenario = *ScenarioPreset(preset);
        scenario.debug = debug;
        const PlayResult cpp = Play(entry, scenario, {.recordCalls = true});
        const PlayResult viaC = PlayThroughC(entry, scenario);
        // Two empty traces would compare equal, so the C++ run must have recorded something before
        // the comparison means anything.
        ASSERT_FALSE(cpp.calls.empty()) << entry.path;
        EXPECT_EQ(JsonLines(viaC), JsonLines(cpp)) << entry.path << " under " << preset;
        rescueFailed = rescueFailed ||
                       (BareName(entry.path) == "Mission0014" && viaC.outcome == Outcome::Failed);
        ++played;
      }
    }
  }
  sortie_catalogue_free(c);
  // Guards against a loop that skipped nearly everything and still passed.
  EXPECT_GT(played, 40);
  EXPECT_TRUE(rescueFailed) << "no preset played Mission0014 to its failure";
}

// A host that counts a few calls, for the error and lifetime cases.
struct Probe {
  // The callbacks need the handle, which open gives back only when it returns, so a test stores it
  // here before it starts the mission.
  sortie_mission* mission = nullptr;
  // Starts as SORTIE_OK, so a start callback that did not run cannot pass for the refusal the test
  // expects.
  sortie_status reentered = SORTIE_OK;
  std::string reenteredMessage;
  bool freeInside = false;
  bool throwInside = false;
  int messages = 0;
};

// Three entries are set and the rest stay null; the tests below open, start and step Mission0002
// with such a table.
sortie_host ProbeTable() {
  sortie_host t{};
  t.size = SORTIE_HOST_SIZE;
  t.CallbackMissionStart = [](void* u) {
    Probe& p = *static_cast<Probe*>(u);
    sortie_error e{};
    // The nested step's status and message are kept in the probe and checked once the outer call
    // has returned. The free, when asked for, comes last because the handle must not be used after
    // it.
    p.reentered = sortie_mission_step(p.mission, &e);
    p.reenteredMessage = e.message;
    if (p.freeInside) sortie_mission_free(p.mission);
  };
  t.SetWait = [](void* u, int) {
    // Throws from inside a table callback, with the library's own frames between this point and
    // the test. It is the library that has to catch it and turn it into a fault.
    if (static_cast<Probe*>(u)->throwInside) throw std::runtime_error("the engine lost its device");
  };
  t.ShowMessage = [](void* u, int, sortie_text, sortie_text) {
    ++static_cast<Probe*>(u)->messages;
  };
  return t;
}

TEST(CInterface, ErrorsAreValuesWithAMessage) {
  const sortie_host table = ProbeTable();
  Probe probe;
  // Begins as a non-null pointer that is no mission, so that the nullptr check after the failed
  // open proves the library cleared it. It is not dereferenced.
  sortie_mission* mission = reinterpret_cast<sortie_mission*>(&probe);
  sortie_error error{};

  EXPECT_EQ(sortie_mission_open(sortie_text_of("Mission9999"), &table, &probe, &mission, &error),
            SORTIE_ERROR_UNKNOWN_MODULE);
  EXPECT_EQ(mission, nullptr);
  EXPECT_NE(std::string(error.message).find("unknown module 'Mission9999'"), std::string::npos)
      << error.message;
  EXPECT_EQ(sortie_mission_open(sortie_text_of("Mission0002"), nullptr, nullptr, &mission, &error),
            SORTIE_ERROR_ARGUMENT);
  EXPECT_EQ(sortie_mission_step(nullptr, &error), SORTIE_ERROR_ARGUMENT);
  int value = 0;
  EXPECT_EQ(sortie_define_value(sortie_text_of("SIDE_FLEET_ENEMY"), &value, nullptr), SORTIE_OK);
  EXPECT_EQ(value, SIDE_FLEET_ENEMY);
  EXPECT_EQ(sortie_define_value(sortie_text_of("SIDE_FLEET_NOBODY"), &value, &error),
            SORTIE_ERROR_ARGUMENT);
  EXPECT_STREQ(error.message, "'SIDE_FLEET_NOBODY' is no value of define");
  EXPECT_EQ(View(sortie_define_name(sortie_text_of("FleetSide"), SIDE_FLEET_ENEMY)),
            "SIDE_FLEET_ENEMY");

  ASSERT_EQ(sortie_mission_open(sortie_text_of("Mission0002"), &table, &probe, &mission, &error),
            SORTIE_OK)
      << error.message;
  // Must come before the start, because the start callback steps through this handle.
  probe.mission = mission;
  // Before the start, nothing runs.
  EXPECT_EQ(sortie_mission_step(mission, &error), SORTIE_ERROR_STATE);
  EXPECT_EQ(sortie_mission_tick(mission, &error), SORTIE_ERROR_STATE);
  // A callback that calls back into its own mission is refused, and the mission goes on.
  ASSERT_EQ(sortie_mission_start(mission, &error), SORTIE_OK) << error.message;
  EXPECT_EQ(probe.reentered, SORTIE_ERROR_STATE);
  EXPECT_EQ(probe.reenteredMessage,
            "sortie_mission_step was called from inside a host callback of the mission");
  EXPECT_EQ(sortie_mission_start(mission, &error), SORTIE_ERROR_STATE);
  EXPECT_EQ(sortie_mission_set_debug(mission, 1, &error), SORTIE_ERROR_STATE);
  // MissionTask is not called while the script waits, and an idle script has nothing to resume.
  while (sortie_mission_state(mission) != SORTIE_STATE_SUSPENDED)
    ASSERT_EQ(sortie_mission_step(mission, &error), SORTIE_OK) << error.message;
  EXPECT_GT(sortie_mission_wait_frames(mission), 0);
  // The wait is counted from the current frame: at frame 40 with 60 frames to wait, the script
  // resumes at 100.
  EXPECT_EQ(sortie_mission_resume_frame(mission),
            sortie_mission_frame(mission) + sortie_mission_wait_frames(mission));
  EXPECT_EQ(sortie_mission_tick(mission, &error), SORTIE_ERROR_STATE);
  EXPECT_NE(std::string(error.message).find("while the script waits"), std::string::npos);
  char whole[256];
  const std::size_t length = sortie_mission_wait_chain(mission, whole, sizeof whole);
  ASSERT_LT(length, sizeof whole);
  // rfind with position 0 can match only at the beginning, so this tests that the chain starts
  // with the module's name.
  EXPECT_EQ(std::string(whole).rfind("Mission0002 > ", 0), 0u) << whole;
  char cut[16];
  // The return value is the full length even when the text is cut, so a caller sees the truncation
  // by comparing it with the buffer. A 16-byte buffer holds 15 characters and the NUL.
  EXPECT_EQ(sortie_mission_wait_chain(mission, cut, sizeof cut), length);
  EXPECT_EQ(std::string(cut), std::string(whole, 15));  // cut to the buffer, NUL-terminated
  ASSERT_EQ(sortie_mission_resume(mission, &error), SORTIE_OK);
  // A resumed script may run to its end or stop at another wait. A second resume is refused as
  // having nothing to continue only in the idle case, so it is tried only there.
  if (sortie_mission_state(mission) == SORTIE_STATE_IDLE) {
    EXPECT_EQ(sortie_mission_resume(mission, &error), SORTIE_ERROR_STATE);
  }
  // Freed while it waits: its routines end without a call into the host.
  while (sortie_mission_state(mission) != SORTIE_STATE_SUSPENDED)
    ASSERT_EQ(sortie_mission_step(mission, &error), SORTIE_OK) << error.message;
  // Taken just before the free, so that a ShowMessage made while the suspended routines are torn
  // down would show as a difference.
  const int messages = probe.messages;
  sortie_mission_free(mission);
  EXPECT_EQ(probe.messages, messages);
}

TEST(CInterface, AnExceptionOfTheEngineBecomesAFaultNotACrash) {
  const sortie_host table = ProbeTable();
  Probe probe;
  probe.throwInside = true;
  sortie_mission* mission = nullptr;
  sortie_error error{};
  ASSERT_EQ(sortie_mission_open(sortie_text_of("Mission0002"), &table, &probe, &mission, &error),
            SORTIE_OK);
  probe.mission = mission;
  sortie_status status = sortie_mission_start(mission, &error);
  // The fault comes at the script's first SetWait, whose frame this test does not fix. The loop
  // therefore steps until the status changes, with 2000 frames as the limit in case it does not.
  for (int frame = 0; frame < 2000 && status == SORTIE_OK; ++frame)
    status = sortie_mission_step(mission, &error);
  EXPECT_EQ(status, SORTIE_ERROR_FAULT);
  EXPECT_EQ(sortie_mission_state(mission), SORTIE_STATE_FAULTED);
  EXPECT_NE(std::string(error.message).find("the engine lost its device"), std::string::npos)
      << error.message;
  EXPECT_EQ(View(sortie_mission_fault(mission)), error.message);
  // A stopped mission takes no further call, and says so.
  EXPECT_EQ(sortie_mission_step(mission, &error), SORTIE_ERROR_FAULT);
  // A faulted mission is still owned by the caller and has to be freed like any other.
  sortie_mission_free(mission);
}

TEST(CInterface, AFreeFromInsideACallbackWaitsForTheCallToReturn) {
  const sortie_host table = ProbeTable();
  Probe probe;
  probe.freeInside = true;
  sortie_mission* mission = nullptr;
  ASSERT_EQ(sortie_mission_open(sortie_text_of("Mission0002"), &table, &probe, &mission, nullptr),
            SORTIE_OK);
  probe.mission = mission;
  // The start's callback frees the mission; the start returns and then it is gone (ASan would
  // report a use after free or a leak).
  EXPECT_EQ(sortie_mission_start(mission, nullptr), SORTIE_OK);
}

// Plays `module` through the C interface against the reference host until it is over (or
// `budget` frames), and gives the outcome the library reports and its frame.
std::pair<sortie_outcome, int64_t> OutcomeThroughC(const sortie_host& table, const char* module,
                                                   const Scenario& scenario, long budget) {
  // A function that returns a value cannot use ASSERT, so each failed lookup or open is reported
  // by EXPECT and followed by an early return. That return reads as running at -1, which also
  // fails the callers' comparisons.
  const MissionModuleEntry* entry = nullptr;
  for (const MissionModuleEntry& e : MissionModules())
    if (BareName(e.path) == module) entry = &e;
  EXPECT_NE(entry, nullptr) << module;
  if (entry == nullptr) return {SORTIE_OUTCOME_RUNNING, -1};
  ReferenceHost host(scenario, &entry->header());
  // No tracer and no output: this run needs only the outcome, so calls go straight to the
  // reference host and printed lines are dropped.
  Forward forward{&host};
  sortie_mission* mission = nullptr;
  sortie_error error{};
  EXPECT_EQ(sortie_mission_open(sortie_text_of(module), &table, &forward, &mission, &error),
            SORTIE_OK)
      << error.message;
  if (mission == nullptr) return {SORTIE_OUTCOME_RUNNING, -1};
  EXPECT_EQ(sortie_mission_start(mission, &error), SORTIE_OK);
  // An over frame below 0 means the mission is still going. Frames count from 1 because the start
  // took frame 0, and the host is told the frame before the step so that its answers belong to it.
  for (long frame = 1; frame <= budget && sortie_mission_over_frame(mission) < 0; ++frame) {
    host.SetFrame(frame);
    EXPECT_EQ(sortie_mission_step(mission, &error), SORTIE_OK) << error.message;
  }
  int64_t at = -2;
  const sortie_outcome outcome = sortie_mission_outcome(mission, &at);
  sortie_mission_free(mission);
  return {outcome, at};
}

// A mission the engine ends before it reported its failure or completion reads as ended, in C
// and in C++: an engine that awards results by the outcome rewards no player who quit. A
// failure stays a failure however the engine then ends it.
TEST(CInterface, AMissionTheEngineEndsReadsEndedNotCompleted) {
  // A marker for a case whose end frame is known only at run time. It differs from -1, which means
  // that the host does not end the mission.
  constexpr long kAfterFailure = -2;
  struct Case {
    const char* module;
    const char* preset;
    long endAt;  // the frame from which the host ends the mission; -1: it does not
    sortie_outcome outcome;
    MissionOutcome driver;
  };
  const Case cases[] = {
      {"Mission0003", "clear", 1000, SORTIE_OUTCOME_ENDED, MissionOutcome::Ended},
      {"Mission0014", "escort-lost", 6000, SORTIE_OUTCOME_ENDED, MissionOutcome::Ended},
      {"Mission0003", "clear", -1, SORTIE_OUTCOME_COMPLETED, MissionOutcome::Completed},
      {"Mission0014", "escort-lost", -1, SORTIE_OUTCOME_FAILED, MissionOutcome::Failed},
      // Ended by the host the frame after the mission reported its failure: still failed.
      {"Mission0014", "escort-lost", kAfterFailure, SORTIE_OUTCOME_FAILED, MissionOutcome::Failed},
  };
  const sortie_host table = ForwardingTable();
  // When 1-4 fails, left to itself under escort-lost.
  const long failedAt =
      OutcomeThroughC(table, "Mission0014", *ScenarioPreset("escort-lost"), 20000).second;
  // The case that ends Mission0014 at frame 6000 tests an ending before the failure, and that
  // holds only if the failure comes later than 6000.
  ASSERT_GT(failedAt, 6000);
  for (const Case& c : cases) {
    Scenario scenario = *ScenarioPreset(c.preset);
    // The marker becomes the frame after the measured failure: a failure at 7000 gives an end at
    // 7001. Other values, -1 included, are passed on unchanged.
    scenario.endAtFrame = c.endAt == kAfterFailure ? static_cast<long>(failedAt + 1) : c.endAt;
    const auto [outcome, at] = OutcomeThroughC(table, c.module, scenario, 20000);
    EXPECT_EQ(outcome, c.outcome) << c.module << " ended at " << scenario.endAtFrame;
    // An outcome cannot come before the host's end frame when that is what causes it, so the bound
    // is 1000 for the first case and 6000 for the second. The cases with a negative endAt, the
    // marker among them, are only held to frame 1 or later.
    EXPECT_GE(at, c.endAt < 0 ? 1 : std::min<std::int64_t>(scenario.endAtFrame, failedAt))
        << c.module;

    // The C++ frame loop says the same.
    std::string why;
    const MissionModuleEntry* entry = FindModule(MissionModules(), c.module, why);
    ASSERT_NE(entry, nullptr);
    ReferenceHost host(scenario, &entry->header());
    const auto mission = entry->load(host);
    MissionDriver driver(*mission);
    driver.Start();
    // Same first frame, same limit and same order of SetFrame and step as OutcomeThroughC;
    // otherwise the two outcome frames could not be compared for equality.
    for (long frame = 1; frame <= 20000 && !driver.Over(); ++frame) {
      host.SetFrame(frame);
      driver.Step();
    }
    EXPECT_EQ(driver.Outcome(), c.driver) << c.module << " ended at " << scenario.endAtFrame;
    EXPECT_EQ(driver.OutcomeFrame(), at) << c.module;
  }
}

// The table is guarded by the size it states: another size is refused with a message and hands
// back nothing; the table of headers before version 2 (no size, StandardOutput last, the work
// answers returned by value) still plays, through sortie_mission_load, as the new one does.
TEST(CInterface, TheTableIsKnownByItsSizeAndTheOlderTableStillPlays) {
  sortie_host table = ForwardingTable();
  sortie_error error{};
  // Covers no size at all, one pointer too few, one pointer too many and a bare 8 bytes, so a
  // check in one direction alone, such as "at least this large", would not pass.
  for (const std::size_t size : {std::size_t{0}, sizeof(sortie_host) - sizeof(void*),
                                 sizeof(sortie_host) + sizeof(void*), std::size_t{8}}) {
    table.size = size;
    sortie_mission* mission = reinterpret_cast<sortie_mission*>(&table);
    EXPECT_EQ(sortie_mission_open(sortie_text_of("Mission0002"), &table, nullptr, &mission, &error),
              SORTIE_ERROR_VERSION)
        << size;
    EXPECT_EQ(mission, nullptr);
    EXPECT_EQ(error.status, SORTIE_ERROR_VERSION);
    EXPECT_NE(std::string(error.message).find("the host table states " + std::to_string(size)),
              std::string::npos)
        << error.message;
    EXPECT_NE(std::string(error.message).find("SORTIE_HOST_SIZE"), std::string::npos);
  }
  EXPECT_STREQ(sortie_status_name(SORTIE_ERROR_VERSION), "SORTIE_ERROR_VERSION");
  EXPECT_EQ(sortie_capi_version(), SORTIE_CAPI_VERSION);

  // A sized table handed to the older call is refused, not misread.
  table = ForwardingTable();
  sortie_mission* mission = nullptr;
  EXPECT_EQ(sortie_mission_load(sortie_text_of("Mission0002"),
                                reinterpret_cast<const sortie_host_v1*>(&table), nullptr, &mission,
                                &error),
            SORTIE_ERROR_VERSION);
  EXPECT_EQ(mission, nullptr);

  // The older table, filled member by member from the new one: the same trace bytes.
  sortie_host_v1 old{};
  old.StandardOutput = table.StandardOutput;
#define SORTIE_COPY_VOID(id) old.id = table.id;
#define SORTIE_COPY_TRUTH(id) old.id = table.id;
#define SORTIE_COPY_INDEX(id) old.id = table.id;
#define SORTIE_COPY_REAL(id) old.id = table.id;
#define SORTIE_COPY_WORK(id)
// Each line of the included list expands to the copy macro named by its result kind: VOID, TRUTH,
// INDEX and REAL assign the entry, while WORK expands to nothing because the function types do not
// match. A new result kind in the list needs its own SORTIE_COPY_ macro here, or this does not
// compile.
#define SORTIE_OPERATION(id, name, kind, result, params) SORTIE_COPY_##result(id)
#include "host/mission_operations.def"
#undef SORTIE_COPY_WORK
#undef SORTIE_COPY_REAL
#undef SORTIE_COPY_INDEX
#undef SORTIE_COPY_TRUTH
#undef SORTIE_COPY_VOID
  // The two WORK entries left out by the macros are written by hand in the older form, returning
  // the answer by value.
  old.GetGameSceneWorkData = [](void* u, int key) { return Work(H(u).GetGameSceneWorkData(key)); };
  old.GetGameSceneWorkDataOf = [](void* u, int key, int group) {
    return Work(H(u).GetGameSceneWorkData(key, group));
  };
  // Plays Mission0002 under the default scenario and gives its calls as text. The entry point is
  // passed in as `load`, so both tables go through exactly the same host setup and frame loop. A
  // failed load gives an empty string, which the size check at the end catches.
  const auto play = [&](auto load) {
    std::string why;
    const MissionModuleEntry& entry = *FindModule(MissionModules(), "Mission0002", why);
    long frame = 0;
    ReferenceHost host(Scenario{}, &entry.header());
    TracingHost trace(host, frame);
    Forward forward{&trace, &host};
    sortie_mission* m = nullptr;
    EXPECT_EQ(load(&forward, &m), SORTIE_OK);
    if (m == nullptr) return std::string();
    sortie_mission_start(m, nullptr);
    while (sortie_mission_over_frame(m) < 0 && frame < 20000) {
      host.SetFrame(++frame);
      sortie_mission_step(m, nullptr);
    }
    EXPECT_GE(sortie_mission_over_frame(m), 0);
    EXPECT_EQ(sortie_mission_outcome(m, nullptr), SORTIE_OUTCOME_COMPLETED);
    sortie_mission_free(m);
    std::ostringstream out;
    // One line for each call: the frame, the name, the integer and real of each argument, then the
    // result if there is one.
    for (const HostCall& call : trace.Calls()) {
      out << call.frame << ' ' << call.Name();
      for (const CallValue& arg : call.args)
        out << ' ' << arg.integer << ' ' << arg.real;
      if (call.result) out << " = " << call.result->integer << ' ' << call.result->real;
      out << '\n';
    }
    return out.str();
  };
  const std::string viaNew = play([&](void* user, sortie_mission** out) {
    return sortie_mission_open(sortie_text_of("Mission0002"), &table, user, out, nullptr);
  });
  const std::string viaOld = play([&](void* user, sortie_mission** out) {
    return sortie_mission_load(sortie_text_of("Mission0002"), &old, user, out, nullptr);
  });
  // Two runs that both recorded nothing would also be equal, so a trace of some length is required
  // first.
  EXPECT_GT(viaNew.size(), 1000u);
  EXPECT_EQ(viaOld, viaNew);
}

TEST(CInterface, HeadersAndAvailabilityReadAsTheCatalogueReadsThem) {
  std::vector<std::string> faults;
  const auto catalogue = MissionCatalogue::Build(MissionModules(), faults);
  ASSERT_TRUE(catalogue.has_value());
  sortie_catalogue* c = nullptr;
  ASSERT_EQ(sortie_catalogue_open(&c, nullptr), SORTIE_OK);
  // The same player is written twice, here for the C++ reader and below as cPlayer for the C one.
  // A change to one must be made in the other, or the availability comparisons fail for no reason
  // in the library.
  const PlayerState player{
      .level = 2, .cleared = {MISSION_0003}, .completion = {{MISSION_0004, 1}}, .weekday = 1};
  const int cleared[] = {MISSION_0003};
  const sortie_completion completion[] = {{MISSION_0004, 1}};
  // The lists are passed as an array followed by its count, here 1 and 1, and the last value is
  // the weekday. The arrays above must outlive this struct, as it refers to them.
  const sortie_player cPlayer{2, cleared, 1, completion, 1, 1};
  for (std::size_t i = 0; i < catalogue->Missions().size(); ++i) {
    const MissionDefinition& h = *catalogue->Missions()[i].header;
    sortie_module m{};
    ASSERT_EQ(sortie_catalogue_mission(c, i, &m, nullptr), SORTIE_OK);
    EXPECT_EQ(m.header.id, h.id);
    EXPECT_EQ(View(m.header.missionTitle_jp), h.missionTitle_jp);
    EXPECT_EQ(m.header.playWeek.declared, h.playWeek.has_value() ? 1 : 0);
    EXPECT_EQ(m.header.reading.playerFleetShipNum, ReadHeader(h).playerFleetShipNum);
    EXPECT_EQ(std::vector<int>(m.header.missionDiffTable,
                               m.header.missionDiffTable + m.header.missionDiffTableSize),
              h.missionDiffTable);
    // The C side gives the bonuses by index; gathering them in a map by kind makes the comparison
    // independent of their order.
    std::map<int, int> bonus;
    for (std::size_t b = 0; b < m.header.missionBonusCount; ++b) {
      int kind = 0, amount = 0;
      ASSERT_EQ(sortie_header_bonus(&m.header, b, &kind, &amount, nullptr), SORTIE_OK);
      bonus[kind] = amount;
    }
    EXPECT_EQ(bonus, h.missionBonus);
    // An index equal to the count is the first one past the end, and it must be refused even when
    // there are no outputs to write.
    EXPECT_EQ(sortie_header_bonus(&m.header, m.header.missionBonusCount, nullptr, nullptr, nullptr),
              SORTIE_ERROR_ARGUMENT);

    const Availability want = ReadAvailability(h, player);
    sortie_availability got{};
    ASSERT_EQ(sortie_catalogue_availability(c, i, &cPlayer, &got, nullptr), SORTIE_OK);
    EXPECT_EQ(got.shown, want.shown ? 1 : 0) << h.id;
    EXPECT_EQ(got.playable, want.playable ? 1 : 0) << h.id;
    // An ASSERT, because the loop below indexes both lists up to this count and would run past the
    // shorter one if they differed.
    ASSERT_EQ(got.missingCount, want.missing.size()) << h.id;
    for (std::size_t k = 0; k < got.missingCount; ++k) {
      EXPECT_EQ(View(sortie_condition_name(got.missing[k].condition)),
                ConditionName(want.missing[k].condition));
      EXPECT_EQ(got.missing[k].needed, want.missing[k].needed);
      EXPECT_EQ(got.missing[k].have, want.missing[k].have);
    }
    // Looks the mission up by its id and expects the index it was read from, so reading by index
    // and finding by id must agree for each mission.
    std::size_t found = 99;
    ASSERT_EQ(sortie_catalogue_find(c, h.id, &found, nullptr), SORTIE_OK);
    EXPECT_EQ(found, i);
  }
  // A copy that differs from the accepted player only in its weekday, so the refusal below can
  // come only from the 7.
  sortie_player badDay = cPlayer;
  badDay.weekday = 7;
  sortie_availability ignored{};
  EXPECT_EQ(sortie_catalogue_availability(c, 0, &badDay, &ignored, nullptr), SORTIE_ERROR_ARGUMENT);
  EXPECT_EQ(sortie_catalogue_availability(c, 999, &cPlayer, &ignored, nullptr),
            SORTIE_ERROR_ARGUMENT);
  std::size_t index = 0;
  EXPECT_EQ(sortie_catalogue_find(c, 9999, &index, nullptr), SORTIE_ERROR_ARGUMENT);
  sortie_catalogue_free(c);

  // The module tree holds the catalogue's missions and the rest (the template).
  EXPECT_GT(sortie_module_count(), catalogue->Missions().size());
  sortie_module first{};
  ASSERT_EQ(sortie_module_at(0, &first, nullptr), SORTIE_OK);
  EXPECT_EQ(View(first.path), MissionModules()[0].path);
  // The valid indexes end at count - 1, so the count itself is the smallest one to be refused.
  EXPECT_EQ(sortie_module_at(sortie_module_count(), &first, nullptr), SORTIE_ERROR_ARGUMENT);
}

}  // namespace
}  // namespace sortie::testing
