// Saving a running mission and restoring it: the engine's API (host/mission_save.h), the
// reader's refusals, and the reference host's resume (sim/play_save.h).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Resoruces/Script/CommonFunction.h"
#include "host/default_host.h"
#include "host/mission_save.h"
#include "host/module_tree.h"
#include "host/save_encoding.h"
#include "report/trace_writers.h"
#include "save_fields.h"
#include "sim/play_save.h"
#include "sim/scenario.h"
#include "test_mission.h"

namespace sortie::testing {
namespace {

// Saves running missions, restores them and compares what follows with runs that were never
// interrupted. FrameEngine answers from its frame alone and logs each call, PlayTo drives a
// mission and keeps the engine's frame in step, and SaveAt gives a save together with the world
// that belongs to it. A restore replays the script from the saved answers without touching the
// live host, so the tests expect an empty log after it. Edited saves and changed builds must be
// refused with one line. The last tests cover the reference host, which keeps its scenario in the
// save's application data.
const MissionModuleEntry& Module(std::string_view name) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
  if (entry == nullptr) throw std::runtime_error(error);
  return *entry;
}

// An engine whose world is its frame: the start holds for two seconds, targets fall at frame
// 1500, the clock runs out at 9000, and every ship placed gets the next index. It logs every
// call with its frame, as an engine's own trace would.
class FrameEngine final : public DefaultHost {
 public:
  std::int64_t frame = 0;
  std::int64_t holdUntil = 120;  // the start hold lasts up to this frame
  bool logging = true;
  int enemies = 0;  // ships placed
  std::vector<std::string> log;

  int IsEnd() override { return Note("IsEnd", frame >= 9000); }
  int IsMissionStartWaiting() override { return Note("IsMissionStartWaiting", frame < holdUntil); }
  int IsAllTargetDestory() override { return Note("IsAllTargetDestory", frame >= 1500); }
  int IsPhaseTimeOver() override { return Note("IsPhaseTimeOver", frame >= 9000); }
  WorkData GetGameSceneWorkData(int key) override {
    Note("GetGameSceneWorkData", key);
    return {key == PLAYER_LV ? 1.0 : frame >= 1500 ? 0.0 : 3.0, {}};
  }
  WorkData GetGameSceneWorkData(int key, int group) override {
    Note("GetGameSceneWorkData2", key * 1000 + group);
    return {frame >= 1500 ? 0.0 : 3.0, {}};
  }
  double GetSystemInfo(int key) override {
    Note("GetSystemInfo", key);
    return key == SYSTEM_INFO_SCREEN_W ? 536.0 : key == SYSTEM_INFO_SCREEN_H ? 320.0 : 1.0;
  }
  int AddEnemyShip(int, int count, Position, double, int, int, int) override {
    const int first = enemies;
    enemies += count;
    return Note("AddEnemyShip", first);
  }
  void SetWait(int frames) override { Note("SetWait", frames); }
  void CallbackMissionCompete() override { Note("CallbackMissionCompete", 0); }
  void ShowMessage(int place, std::string_view, std::string_view) override {
    Note("ShowMessage", place);
  }

 private:
  int Note(std::string_view op, int value) {
    if (logging)
      log.push_back(std::to_string(frame) + ' ' + std::string(op) + ' ' + std::to_string(value));
    return value;
  }
};

// Plays `mission` on `engine` up to and including `last`.
void PlayTo(RecordedMission& mission, FrameEngine& engine, std::int64_t last) {
  if (mission.Driver().Frame() == 0 && mission.Recorder().Calls() == 0) mission.Start();
  while (mission.Driver().Frame() < last) {
    engine.frame = mission.Driver().Frame() + 1;
    mission.Step();
  }
}

// The save of `entry` at `frame`, and the engine's own save of its world there.
std::vector<std::uint8_t> SaveAt(const MissionModuleEntry& entry, long frame,
                                 FrameEngine* world = nullptr) {
  // The mission runs on an engine of its own. Only the frame and the ship count are handed out,
  // not the log, so the caller's log holds nothing but calls made after the restore.
  FrameEngine engine;
  RecordedMission mission(entry, engine);
  PlayTo(mission, engine, frame);
  if (world != nullptr) {
    world->frame = engine.frame;
    world->enemies = engine.enemies;
  }
  std::vector<std::uint8_t> save;
  // Save returns its error as text, and an empty text means success. ASSERT_EQ cannot be used in a
  // function that returns a value, so callers check the save themselves where they need to.
  EXPECT_EQ(mission.Save(save), "");
  return save;
}

TEST(MissionSave, RestoredMissionMakesTheUninterruptedCallsFromTheSavePointOn) {
  for (const char* name : {"Mission0003", "Mission0020", "Mission0002"}) {
    const MissionModuleEntry& entry = Module(name);
    FrameEngine whole;
    RecordedMission uninterrupted(entry, whole);
    // Runs past frame 9000, where the clock runs out, so the comparison includes the end of the
    // mission.
    PlayTo(uninterrupted, whole, 10000);

    // The frames cover the start before any step, the first tick, a frame just past a tick (1201 =
    // 200 * 6 + 1), the first tick after the targets fall at 1500, and a frame late in the run
    // between ticks.
    for (long saveAt : {0L, 6L, 1201L, 1506L, 4000L}) {
      // The engine restores its world (its frame and ships) from its own save.
      FrameEngine engine;
      const std::vector<std::uint8_t> save = SaveAt(entry, saveAt, &engine);
      ASSERT_FALSE(save.empty());
      RecordedMission::Restored restored = RecordedMission::Restore(save, entry, engine);
      ASSERT_TRUE(restored.mission) << name << " at " << saveAt << ": " << restored.error;
      EXPECT_TRUE(engine.log.empty()) << "the replay reached the live host";
      EXPECT_EQ(restored.mission->Driver().Frame(), saveAt);
      PlayTo(*restored.mission, engine, 10000);

      std::vector<std::string> expected;
      for (const std::string& line : whole.log) {
        // stol reads the frame at the head of the line and stops at the space. The comparison is
        // strict because the calls of the save frame itself were made before the save: for a save
        // at 1201 only lines from 1202 on are expected.
        if (std::stol(line) > saveAt) expected.push_back(line);
      }
      EXPECT_EQ(engine.log, expected) << name << " saved at frame " << saveAt;

      // Saved again later, the restored mission gives the uninterrupted mission's save.
      std::vector<std::uint8_t> again;
      ASSERT_EQ(restored.mission->Save(again), "");
      FrameEngine other;
      RecordedMission straight(entry, other);
      PlayTo(straight, other, 10000);
      std::vector<std::uint8_t> reference;
      ASSERT_EQ(straight.Save(reference), "");
      // The saves must agree byte for byte, so the restored mission has to carry the record of the
      // calls before its save point as well as those after it.
      EXPECT_EQ(again, reference) << name << " saved at frame " << saveAt;
    }
  }
}

// A day of play, the longest a save holds, where long and size_t are 32 bits too: the driver's
// frames and ticks and the save's numbers stay whole, the save stays small, and it restores at
// its frame. The player holds at the start all day (the engine's start hold never lifts), so
// the mission polls on every tick.
TEST(MissionSave, ADayOfPlaySavesAndRestoresWhole) {
  const MissionModuleEntry& entry = Module("Mission0003");
  FrameEngine engine;
  engine.holdUntil = kMaxSaveFrame + 1;
  engine.logging = false;
  RecordedMission mission(entry, engine);
  PlayTo(mission, engine, kMaxSaveFrame);
  engine.logging = true;
  ASSERT_EQ(mission.Driver().Frame(), kMaxSaveFrame);
  EXPECT_GT(mission.Driver().Ticks(), 800000);  // most frames of the day are ticks
  std::vector<std::uint8_t> save;
  ASSERT_EQ(mission.Save(save), "");
  EXPECT_LT(save.size(), 64u * 1024);

  const MissionSaveRead read = ReadMissionSave(save);
  ASSERT_NE(read.save, nullptr) << read.error;
  EXPECT_EQ(read.save->frame, kMaxSaveFrame);
  EXPECT_EQ(read.save->ticks, mission.Driver().Ticks());
  EXPECT_EQ(read.save->calls, mission.Recorder().Calls());
  EXPECT_GT(read.save->calls, std::uint64_t{800000});

  FrameEngine live;
  live.holdUntil = engine.holdUntil;
  live.frame = kMaxSaveFrame;
  RecordedMission::Restored restored = RecordedMission::Restore(save, entry, live);
  ASSERT_NE(restored.mission, nullptr) << restored.error;
  EXPECT_EQ(restored.mission->Driver().Frame(), kMaxSaveFrame);
  // A frame beyond the day: the same calls as the uninterrupted mission's, and then no save.
  for (int i = 0; i < MissionDriver::kTickFrames; ++i) {
    engine.frame = live.frame = mission.Driver().Frame() + 1;
    mission.Step();
    restored.mission->Step();
  }
  EXPECT_EQ(live.log, engine.log);
  EXPECT_FALSE(engine.log.empty());
  EXPECT_EQ(restored.mission->Save(save), "the mission has run longer than a save can hold");
}

TEST(MissionSave, FindsTheModuleBySavedPathAndGivesBackApplicationData) {
  const MissionModuleEntry& entry = Module("Mission0003");
  FrameEngine engine;
  RecordedMission mission(entry, engine);
  PlayTo(mission, engine, 300);
  const std::vector<std::uint8_t> data = {1, 2, 3, 250};
  std::vector<std::uint8_t> save = {9, 9, 9};  // replaced by the save
  ASSERT_EQ(mission.Save(save, data), "");
  ASSERT_EQ(std::string(save.begin(), save.begin() + 8), "SORTIESV");
  FrameEngine live;
  live.frame = 300;
  // The whole module list is given here instead of one entry, so the path in the save has to
  // select the module.
  RecordedMission::Restored restored = RecordedMission::Restore(save, MissionModules(), live);
  ASSERT_TRUE(restored.mission) << restored.error;
  EXPECT_EQ(restored.mission->Module().Path(), entry.path);
  EXPECT_EQ(restored.applicationData, data);
}

// What the engine set on the module before StartMission it sets again before the replay; a
// restore that leaves it out does not replay.
TEST(MissionSave, ModuleSetUpBeforeTheStartIsSetUpAgainForTheReplay) {
  const MissionModuleEntry& entry = Module("Mission0003");
  const auto debugOn = [](MissionModule& module) {
    // The cast to a reference throws if the module is not a CommonFunction, rather than leaving
    // the debug mode unset.
    dynamic_cast<script::CommonFunction&>(module).DebugOn();
  };
  FrameEngine engine;
  RecordedMission mission(entry, engine);
  // Must come before PlayTo, which starts the mission; the calls of the start already depend on
  // the set-up.
  debugOn(mission.Module());
  PlayTo(mission, engine, 4000);
  std::vector<std::uint8_t> save;
  ASSERT_EQ(mission.Save(save), "");
  FrameEngine live;
  live.frame = engine.frame;
  live.enemies = engine.enemies;
  // Without DebugOn the script does not make the calls that were recorded, so the replay no longer
  // fits the save.
  const RecordedMission::Restored plain = RecordedMission::Restore(save, entry, live);
  EXPECT_FALSE(plain.mission);
  EXPECT_NE(plain.error.find("does not replay"), std::string::npos) << plain.error;
  const RecordedMission::Restored prepared =
      RecordedMission::Restore(save, entry, live, RestoreOptions{.prepare = debugOn});
  ASSERT_TRUE(prepared.mission) << prepared.error;
  // The same live engine served the refused restore too, so neither of the two may have called it.
  EXPECT_TRUE(live.log.empty());
}

using Fields = SaveFields;

TEST(MissionSave, RefusesEveryBadSaveWithOneClearLineAndNothingRestored) {
  const MissionModuleEntry& entry = Module("Mission0003");
  const std::vector<std::uint8_t> good = SaveAt(entry, 1206);
  const Fields fields(good);
  ASSERT_EQ(fields.Save(), good);
  ASSERT_EQ(fields.frame, 1206u);

  struct Case {
    std::string what;
    std::vector<std::uint8_t> bytes;
    std::string error;  // a part of the one line
  };
  std::vector<Case> cases;
  const auto edited = [&](auto edit) {
    std::vector<std::uint8_t> bytes = good;
    edit(bytes);
    return bytes;
  };
  const auto with = [&](auto edit) {
    Fields f = fields;
    edit(f);
    return f.Save();
  };
  cases.push_back({"empty", {}, "not a mission save"});
  cases.push_back({"other bytes", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0}, "not a mission save"});
  cases.push_back({"version 3", with([](Fields& f) { f.version = 3; }), "format version 3"});
  cases.push_back({"cut short", edited([](auto& b) { b.resize(b.size() - 1); }), "truncated"});
  cases.push_back({"cut in its header", edited([](auto& b) { b.resize(10); }), "truncated"});
  cases.push_back({"bytes after it", edited([](auto& b) { b.push_back(0); }), "after its end"});
  cases.push_back({"a byte changed", edited([](auto& b) { b[30] ^= 0x10; }), "checksum"});
  cases.push_back({"checksum changed", edited([](auto& b) { b.back() ^= 1; }), "checksum"});
  cases.push_back({"another arithmetic", with([](Fields& f) { f.arithmetic ^= 1; }),
                   "computes reals otherwise"});
  cases.push_back({"version 1 of other calls", with([](Fields& f) {
                     f.version = 1;
                     f.hash ^= 0x40;
                   }),
                   "Mission/Mission/Mission0003, frame 1206: the replay made other host calls"});
  cases.push_back({"version 1 of another wait", with([](Fields& f) {
                     f.version = 1;
                     f.resumeFrame = f.frame + 7;
                   }),
                   "frame 1206: the wait that the script sits in at the save point is another "
                   "(call 96, SetWait): it waits until frame 1442, where in the saved run it "
                   "waits until frame 1213"});
  cases.push_back({"idle at the save point", with([](Fields& f) { f.state = 0; }),
                   "frame 1206: at the save point the script waits until frame 1442, where in "
                   "the saved run it is idle"});
  cases.push_back({"other ticks", with([](Fields& f) { f.ticks -= 1; }),
                   "frame 1206: the replay reached the save point after 2 script ticks, where "
                   "the saved run had 1"});
  cases.push_back({"a module path holding a newline",
                   with([](Fields& f) { f.path = "Mission/Mission/Mission0003\nrm -rf"; }),
                   "Mission0003\\x0arm -rf, not of"});
  cases.push_back({"another module",
                   with([](Fields& f) { f.path = "Mission/Mission/Mission9999"; }),
                   "is of module Mission/Mission/Mission9999"});
  cases.push_back(
      {"another call hash", with([](Fields& f) { f.hash ^= 0x40; }), "other host calls"});
  cases.push_back(
      {"fewer calls", with([](Fields& f) { f.calls -= 1; }), "call trail is not sound"});
  cases.push_back({"a trail of other calls", with([](Fields& f) { f.trail[2] ^= 3; }),
                   "where the saved run called"});
  cases.push_back({"a trail of other arguments", with([](Fields& f) { f.trail[3] ^= 1; }),
                   "has other arguments than the saved run's"});
  cases.push_back({"a trail of an unknown call", with([](Fields& f) { f.trail[2] = 0xEE; }),
                   "call trail is not sound"});
  cases.push_back({"a trail of the operation one past the list's end",
                   with([](Fields& f) { f.trail[2] = kOperationCount + 1; }),
                   "call trail is not sound"});
  cases.push_back({"a trail of other arguments in the last call before the save point",
                   with([](Fields& f) { f.trail.back() ^= 1; }),
                   "has other arguments than the saved run's"});
  cases.push_back({"more ticks than its frames hold",
                   with([](Fields& f) { f.ticks = f.frame / 6 + 2; }), "frames are not sound"});
  cases.push_back({"a script state of neither kind", with([](Fields& f) { f.state = 2; }),
                   "frames are not sound"});
  // The save point moved a tick on or back: the answers run out, or are left over.
  cases.push_back({"answers that run out", with([](Fields& f) {
                     f.frame += 6;
                     f.resumeFrame += 6;
                   }),
                   "does not replay"});
  cases.push_back({"answers left over", with([](Fields& f) {
                     f.frame -= 6;
                     f.resumeFrame -= 6;
                   }),
                   "does not replay"});
  cases.push_back({"more answers than it holds", with([](Fields& f) { f.answers += 1; }),
                   "answers are not sound"});
  cases.push_back({"a channel of no question", with([](Fields& f) { f.channels[1] = 0x7F; }),
                   "answers are not sound"});
  cases.push_back({"a wait that ends before the save", with([](Fields& f) {
                     f.state = 1;
                     f.resumeFrame = f.frame;
                   }),
                   "waits until frame"});
  cases.push_back(
      {"frames past a day", with([](Fields& f) { f.frame = 1ULL << 40; }), "frames are not sound"});

  for (const Case& c : cases) {
    FrameEngine live;
    live.frame = 1206;
    RecordedMission::Restored restored = RecordedMission::Restore(c.bytes, entry, live);
    EXPECT_FALSE(restored.mission) << c.what;
    EXPECT_NE(restored.error.find(c.error), std::string::npos) << c.what << ": " << restored.error;
    EXPECT_EQ(restored.error.find('\n'), std::string::npos) << c.what;
    EXPECT_TRUE(live.log.empty()) << c.what << ": the live host was called";
  }

  FrameEngine live;
  const RecordedMission::Restored other =
      RecordedMission::Restore(good, Module("Mission0004"), live);
  EXPECT_FALSE(other.mission);
  EXPECT_NE(other.error.find("is of module Mission/Mission/Mission0003, not of "
                             "Mission/Mission/Mission0004"),
            std::string::npos)
      << other.error;
}

// One mission as successive builds ship it. Build 1 says "Go" at frame 72; build 2 says
// "Hold on" there instead; build 3 shows the text as a telop; build 4 differs after frame 600
// only; build 5 waits 500 frames after "Go", not 600. A build with a changed comment makes the
// calls of build 1 under another identity.
template <int kBuild>
class UpdatedMission final : public TestMission {
 public:
  explicit UpdatedMission(MissionHost& host) : TestMission(host, kPhases) {}
  ScriptTask<void> Start1() {
    ReportPhaseStart();
    co_return;
  }
  ScriptTask<void> Task1() {
    Mark(1);
    co_await SetWaitOrExit(60);
    if (kBuild == 3) {
      Mission->ShowTeropMsg("Go", "");
    } else {
      Mission->ShowMessage(0, kBuild == 2 ? "Hold on" : "Go", "");
    }
    co_await SetWaitOrExit(kBuild == 5 ? 500 : 600);
    Mark(kBuild == 4 ? 4 : 3);
    co_await SetWaitOrExit(600);
    phaseState = PHASE_FINISH;
  }
  ScriptTask<void> Finish1() {
    ReportPhaseFinish();
    ChainPhase(2);
    co_return;
  }
  static const PhaseTriple kPhases[1];
};
template <int kBuild>
const script::CommonFunction::PhaseTriple UpdatedMission<kBuild>::kPhases[1] = {
    Phase(1, &UpdatedMission::Start1, &UpdatedMission::Task1, &UpdatedMission::Finish1)};

template <int kBuild>
MissionModuleEntry UpdatedEntry(std::uint64_t identity) {
  // Every build has the same path and header, so a save of one finds the next; only the script and
  // the identity differ.
  return {"Mission/Test/TestMission", &TestHeader,
          [](MissionHost& host) -> std::unique_ptr<MissionModule> {
            return std::make_unique<UpdatedMission<kBuild>>(host);
          },
          true, identity};
}

TEST(MissionSave, AnUpdateKeepsSavesThatReplayAndNamesTheFirstCallThatDoesNot) {
  const MissionModuleEntry shipped = UpdatedEntry<1>(0x1111);
  struct Case {
    std::string what;
    MissionModuleEntry build;
    long saveAt;
    std::string error;  // empty: restores
  };
  const Case cases[] = {
      {"a comment changed", UpdatedEntry<1>(0x2222), 300, ""},
      {"a later step changed", UpdatedEntry<4>(0x3333), 300, ""},
      {"a text changed before the save", UpdatedEntry<2>(0x4444), 300,
       "Mission/Test/TestMission, frame 72: call 14, ShowMessage, has other arguments than the "
       "saved run's"},
      {"another call before the save", UpdatedEntry<3>(0x5555), 300,
       "Mission/Test/TestMission, frame 72: call 14 is ShowTeropMsg, where the saved run called "
       "ShowMessage"},
      {"a text changed after the save", UpdatedEntry<2>(0x4444), 30, ""},
      // The changed wait is named by the frame of its call, not by that of the next call.
      {"a wait changed before the save", UpdatedEntry<5>(0x6666), 1000,
       "Mission/Test/TestMission, frame 72: call 16, SetWait, has other arguments than the "
       "saved run's"},
      {"the wait the save sits in changed", UpdatedEntry<5>(0x6666), 300,
       "Mission/Test/TestMission, frame 72: the wait that the script sits in at the save point "
       "is another (call 16, SetWait): it waits until frame 572, where in the saved run it waits "
       "until frame 672"},
  };
  for (const Case& c : cases) {
    FrameEngine engine;
    const std::vector<std::uint8_t> save = SaveAt(shipped, c.saveAt, &engine);
    RecordedMission::Restored restored = RecordedMission::Restore(save, c.build, engine);
    if (!c.error.empty()) {
      EXPECT_FALSE(restored.mission) << c.what;
      EXPECT_NE(restored.error.find(c.error), std::string::npos)
          << c.what << ": " << restored.error;
      EXPECT_TRUE(engine.log.empty()) << c.what;
      continue;
    }
    ASSERT_TRUE(restored.mission) << c.what << ": " << restored.error;
    // The restored mission goes on as the new build would have from the start.
    FrameEngine whole;
    RecordedMission uninterrupted(c.build, whole);
    PlayTo(uninterrupted, whole, 2000);
    PlayTo(*restored.mission, engine, 2000);
    std::vector<std::uint8_t> again;
    std::vector<std::uint8_t> reference;
    ASSERT_EQ(restored.mission->Save(again), "");
    ASSERT_EQ(uninterrupted.Save(reference), "");
    EXPECT_EQ(SaveFields(again).hash, SaveFields(reference).hash) << c.what;
    EXPECT_EQ(SaveFields(again).trail, SaveFields(reference).trail) << c.what;
  }
}

TEST(MissionSave, ArithmeticOfThisBuildIsTheStandardOne) {
  // The build computes reals as IEEE 754 asks (no contraction, no fast-math): its identity is
  // the standard one, and its saves say so.
  EXPECT_EQ(ArithmeticIdentity(), kStandardArithmetic);
  EXPECT_EQ(ArithmeticProblem(), "");
  EXPECT_EQ(SaveFields(SaveAt(Module("Mission0003"), 600)).arithmetic, kStandardArithmetic);
}

// A version 1 save (no trail, no arithmetic identity) restores by replay into any build, of
// this module's build or another's, where the saved prefix replays the same.
TEST(MissionSave, RestoresAVersionOneSaveByReplay) {
  const MissionModuleEntry& entry = Module("Mission0003");
  for (const std::uint64_t identity : {entry.buildIdentity, entry.buildIdentity ^ 1}) {
    SaveFields fields(SaveAt(entry, 1206));
    fields.version = 1;
    fields.identity = identity;
    FrameEngine engine;
    engine.frame = 1206;
    const RecordedMission::Restored restored =
        RecordedMission::Restore(fields.Save(), entry, engine);
    EXPECT_TRUE(restored.mission) << restored.error;
  }
}

TEST(MissionSave, RefusesToSaveAnAnswerItCannotCarry) {
  // A screen width that is not a number: the script only passes it on, but a save cannot
  // carry it.
  struct Nan final : DefaultHost {
    double GetSystemInfo(int) override { return std::nan(""); }
  } host;
  RecordedMission mission(Module("Mission0003"), host);
  mission.Start();
  // Filled beforehand to show that a refused save leaves the caller's buffer as it was, so an
  // earlier good save in it is not lost.
  std::vector<std::uint8_t> save = {7};
  const std::string error = mission.Save(save);
  EXPECT_NE(error.find("which a save cannot carry"), std::string::npos) << error;
  EXPECT_EQ(save, std::vector<std::uint8_t>{7});
}

TEST(MissionSave, ReplayStopsWhenTheRebuildingHostAnswersOtherwise) {
  FrameEngine engine;
  RecordedMission mission(Module("Mission0003"), engine);
  PlayTo(mission, engine, 600);
  std::vector<std::uint8_t> save;
  ASSERT_EQ(mission.Save(save), "");
  // The saved run was told from frame 120 on that the start no longer waits, while this host at
  // frame 0 keeps answering that it does, so the replay must stop at that question.
  FrameEngine rebuild;  // never advanced: it answers that the start is held for ever
  rebuild.frame = 0;
  FrameEngine live;
  const RecordedMission::Restored restored = RecordedMission::Restore(
      save, Module("Mission0003"), live, RestoreOptions{.rebuild = &rebuild});
  EXPECT_FALSE(restored.mission);
  EXPECT_NE(restored.error.find("the rebuilt host answered IsMissionStartWaiting()"),
            std::string::npos)
      << restored.error;
  EXPECT_TRUE(live.log.empty());
}

TEST(PlaySave, ScenarioCarriesEveryPlayOption) {
  Scenario s = *ScenarioPreset("escort-lost");
  s.startHoldFrames = 7;
  s.homePositionFrames = 8;
  s.operationMode = PLAYER_OPERATION_EXPERT;
  s.playerLevel = 3;
  s.missionRank = 2;
  s.screenWidth = 1024;
  s.screenHeight = 768;
  s.aspect = 0.1 + 0.2;
  s.debug = true;
  s.targetKills = KillSchedule::Every(1, 2, 3);
  s.enemyKills = KillSchedule::Every(4, 5);
  s.idleEnemiesHold = true;
  s.naviArrivalFrames = 99;
  s.failureEndDelay = 11;
  s.endAtFrame = 1234;
  s.frameBudget = 5555;
  s.ticksAfterCompletion = 4;
  s.seed = 18446744073709551615ULL;
  const Scenario back = DecodeScenario(EncodeScenario(s));
  EXPECT_EQ(EncodeScenario(back), EncodeScenario(s));
  EXPECT_EQ(back.aspect, s.aspect);
  EXPECT_EQ(back.seed, s.seed);
  EXPECT_EQ(back.escortLosses, s.escortLosses);
  // Each schedule by itself: one that the encoding leaves out reads back as none.
  EXPECT_EQ(back.targetKills, s.targetKills);
  EXPECT_EQ(back.enemyKills, s.enemyKills);
  const std::string bad = "name=clear\nwind=3\n";
  EXPECT_THROW(
      DecodeScenario(std::span(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size())),
      PlaySaveError);
}

// Saves edited as anyone can (fields changed, the checksum made again): the resume refuses
// each with one line, whatever field was changed, and never fails otherwise.
TEST(PlaySave, ResumeRefusesResealedSavesWithOneLine) {
  const MissionModuleEntry& entry = Module("Mission0003");
  const std::vector<std::uint8_t> good = PlayAndSave(entry, *ScenarioPreset("clear"), 600).save;
  const SaveFields fields(good);
  const auto option = [&](const std::string& from, const std::string& to) {
    SaveFields f = fields;
    std::string text(f.app.begin(), f.app.end());
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    f.app.assign(text.begin(), text.end());
    return f.Save();
  };
  const struct {
    std::vector<std::uint8_t> save;
    std::string error;
  } cases[] = {
      {option("frame_budget=108000", "frame_budget=99999999"), "frame_budget=99999999"},
      {option("start_hold_frames=120", "start_hold_frames=9223372036854775000"),
       "start_hold_frames"},
      {option("navi_arrival_frames=-1", "navi_arrival_frames=9223372036854775000"),
       "navi_arrival_frames"},
      {option("operation_mode=0", "operation_mode=99"), "operation_mode=99"},
      {option("target_kills=-1,0,-1", "target_kills=9223372036854775807,1,1"), "target_kills"},
      {option("home_position_frames=", "home_position_frames=-"), "home_position_frames=-"},
      {option("enemy_kills=-1,0,-1", "enemy_kills=0,9223372036854775807,-1"),
       "enemy_kills=0,9223372036854775807,-1"},
      {option("aspect=1", "aspect=inf"), "aspect"},
      {option("name=clear", std::string("name=cl\x01") + "ear"), "name=cl\\x01ear"},
      {option("seed=0", "seed\n=0"), "bad line"},
      // Each key once, every key present, each value as `sortie play` can set it.
      {option("seed=0\n", "seed=0\nseed=0\n"), "give 'seed' twice"},
      {option("name=clear\n", "name=clear\nname=idle\n"), "give 'name' twice"},
      {option("battle=1\n", "battle=1\nbattle=0\n"), "give 'battle' twice"},
      {option("seed=0\n", ""), "leave out 'seed'"},
      {option("player_level=1\n", ""), "leave out 'player_level'"},
      {[&] {
         SaveFields f = fields;
         f.app.clear();
         return f.Save();
       }(),
       "leave out 'name'"},
      {option("player_level=1", "player_level=100"), "player_level=100 (it takes 1 to 99)"},
      {option("player_level=1", "player_level=2147483647"), "player_level=2147483647"},
      {option("target_kills=-1,0,-1", "target_kills=-5,-5,-5"), "target_kills=-5,-5,-5"},
      {option("escort_losses=-1,0,-1", "escort_losses=0,0,0"), "escort_losses=0,0,0"},
      {option("name=clear", "name=free"), "name=free (it takes clear, "},
      {option("end_at_frame=-1", "end_at_frame=5184001"), "end_at_frame=5184001"},
  };
  for (const auto& c : cases) {
    try {
      ResumePlay(c.save);
      ADD_FAILURE() << c.error << ": resumed";
    } catch (const PlaySaveError& error) {
      const std::string line = error.what();
      EXPECT_NE(line.find(c.error), std::string::npos) << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
  }
  // The save point moved past the answers the save holds, at any frame: refused, not thrown
  // out of the frame loop by the IsEnd that MissionTask asks.
  for (const long saveAt : {6L, 120L, 1206L}) {
    const SaveFields base(PlayAndSave(entry, *ScenarioPreset("clear"), saveAt).save);
    for (const std::uint64_t frame : {12ULL, 61ULL, 700ULL, 5000ULL, 100000ULL}) {
      SaveFields f = base;
      if (frame <= f.frame) continue;
      f.frame = frame;
      if (f.state == 1 && f.resumeFrame <= frame) f.resumeFrame = frame + 1;
      f.ticks = frame / 6;
      try {
        ResumePlay(f.Save());
      } catch (const PlaySaveError& error) {
        EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos) << error.what();
      } catch (const std::exception& error) {
        ADD_FAILURE() << "saved at " << saveAt << ", edited to frame " << frame
                      << ": threw past the resume: " << error.what();
      }
    }
  }
}

// What a save writes, the resume reads: a save the command could not resume is not written,
// and the saves written before each option was written once (battle and player twice) still
// resume.
TEST(PlaySave, SavesHoldWhatTheResumeTakes) {
  const MissionModuleEntry& entry = Module("Mission0003");
  Scenario high = *ScenarioPreset("clear");
  high.playerLevel = 100;
  try {
    PlayAndSave(entry, high, 600);
    ADD_FAILURE() << "a save of player level 100 was written";
  } catch (const PlaySaveError& error) {
    EXPECT_NE(std::string(error.what()).find("player_level=100"), std::string::npos)
        << error.what();
  }
  const SavedPlay saved = PlayAndSave(entry, *ScenarioPreset("clear"), 600);
  SaveFields twice(saved.save);
  std::string text(twice.app.begin(), twice.app.end());
  EXPECT_EQ(text.find("battle="), text.rfind("battle=")) << text;
  const std::size_t at = text.find("idle_enemies_hold=");
  text.insert(at, "battle=1\nplayer=competent\n");
  twice.app.assign(text.begin(), text.end());
  const PlayResult resumed = ResumePlay(twice.Save());
  EXPECT_EQ(resumed.frames, ResumePlay(saved.save).frames);
}

TEST(PlaySave, SavedAndResumedTracesJoinToTheUninterruptedOne) {
  const MissionModuleEntry& entry = Module("Mission0020");
  Scenario scenario = *ScenarioPreset("escort-lost");
  scenario.debug = true;
  const PlayOptions recorded{.recordCalls = true};
  std::ostringstream whole;
  WriteJsonLines(whole, Play(entry, scenario, recorded));
  for (long frame : {0L, 5L, 1500L}) {
    const SavedPlay saved = PlayAndSave(entry, scenario, frame, recorded);
    const PlayResult resumed = ResumePlay(saved.save, recorded);
    std::ostringstream first;
    std::ostringstream second;
    WriteJsonLines(first, saved.result);
    WriteJsonLines(second, resumed);
    std::string joined = first.str();
    // The first part ends with a summary of its own, which the uninterrupted trace does not have
    // in the middle. Cutting from the last summary on leaves only the one that the resumed part
    // writes.
    joined.erase(joined.rfind("{\"summary\""));
    EXPECT_EQ(joined + second.str(), whole.str()) << "saved at frame " << frame;
  }
  EXPECT_THROW(PlayAndSave(entry, scenario, 500000, recorded), PlaySaveError);
}

}  // namespace
}  // namespace sortie::testing
