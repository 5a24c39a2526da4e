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
#include "sim/play_save.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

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
  long frame = 0;
  int enemies = 0;  // ships placed
  std::vector<std::string> log;

  int IsEnd() override { return Note("IsEnd", frame >= 9000); }
  int IsMissionStartWaiting() override { return Note("IsMissionStartWaiting", frame < 120); }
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
    log.push_back(std::to_string(frame) + ' ' + std::string(op) + ' ' + std::to_string(value));
    return value;
  }
};

// Plays `mission` on `engine` up to and including `last`.
void PlayTo(RecordedMission& mission, FrameEngine& engine, long last) {
  if (mission.Driver().Frame() == 0 && mission.Recorder().Calls() == 0) mission.Start();
  while (mission.Driver().Frame() < last) {
    engine.frame = mission.Driver().Frame() + 1;
    mission.Step();
  }
}

// The save of `entry` at `frame`, and the engine's own save of its world there.
std::vector<std::uint8_t> SaveAt(const MissionModuleEntry& entry, long frame,
                                 FrameEngine* world = nullptr) {
  FrameEngine engine;
  RecordedMission mission(entry, engine);
  PlayTo(mission, engine, frame);
  if (world != nullptr) {
    world->frame = engine.frame;
    world->enemies = engine.enemies;
  }
  std::vector<std::uint8_t> save;
  EXPECT_EQ(mission.Save(save), "");
  return save;
}

TEST(MissionSave, RestoredMissionMakesTheUninterruptedCallsFromTheSavePointOn) {
  for (const char* name : {"Mission0003", "Mission0020", "Mission0002"}) {
    const MissionModuleEntry& entry = Module(name);
    FrameEngine whole;
    RecordedMission uninterrupted(entry, whole);
    PlayTo(uninterrupted, whole, 10000);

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
      EXPECT_EQ(again, reference) << name << " saved at frame " << saveAt;
    }
  }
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
    dynamic_cast<script::CommonFunction&>(module).DebugOn();
  };
  FrameEngine engine;
  RecordedMission mission(entry, engine);
  debugOn(mission.Module());
  PlayTo(mission, engine, 4000);
  std::vector<std::uint8_t> save;
  ASSERT_EQ(mission.Save(save), "");
  FrameEngine live;
  live.frame = engine.frame;
  live.enemies = engine.enemies;
  const RecordedMission::Restored plain = RecordedMission::Restore(save, entry, live);
  EXPECT_FALSE(plain.mission);
  EXPECT_NE(plain.error.find("does not replay"), std::string::npos) << plain.error;
  const RecordedMission::Restored prepared =
      RecordedMission::Restore(save, entry, live, RestoreOptions{.prepare = debugOn});
  ASSERT_TRUE(prepared.mission) << prepared.error;
  EXPECT_TRUE(live.log.empty());
}

// A save's fields, to make bad saves from a good one.
struct Fields {
  std::uint64_t version = 0;
  std::string path;
  std::uint64_t identity = 0;
  std::uint64_t frame = 0, resumeFrame = 0, ticks = 0;
  std::uint8_t state = 0;
  std::uint64_t calls = 0, hash = 0, answers = 0;
  std::vector<std::uint8_t> app;
  std::vector<std::uint8_t> channels;  // the channel count and the channels

  explicit Fields(const std::vector<std::uint8_t>& save) {
    save_encoding::Reader r(std::span<const std::uint8_t>(save).subspan(8, save.size() - 16));
    version = r.Varint();
    r.Varint();  // the length
    const auto p = r.Bytes(r.Varint());
    path.assign(p.begin(), p.end());
    identity = r.Fixed64();
    frame = r.Varint();
    resumeFrame = r.Varint();
    ticks = r.Varint();
    state = r.Byte();
    calls = r.Varint();
    hash = r.Fixed64();
    answers = r.Varint();
    const auto a = r.Bytes(r.Varint());
    app.assign(a.begin(), a.end());
    const auto c = r.Bytes(r.Left());
    channels.assign(c.begin(), c.end());
  }
  // The save of these fields, with its length and checksum right.
  std::vector<std::uint8_t> Save() const {
    using namespace save_encoding;
    std::vector<std::uint8_t> b = {'S', 'O', 'R', 'T', 'I', 'E', 'S', 'V'};
    PutVarint(b, version);
    const std::size_t lengthAt = b.size();
    b.insert(b.end(), {0x80, 0x80, 0x80, 0x00});
    PutBytes(b, path);
    PutFixed64(b, identity);
    PutVarint(b, frame);
    PutVarint(b, resumeFrame);
    PutVarint(b, ticks);
    b.push_back(state);
    PutVarint(b, calls);
    PutFixed64(b, hash);
    PutVarint(b, answers);
    PutVarint(b, app.size());
    b.insert(b.end(), app.begin(), app.end());
    b.insert(b.end(), channels.begin(), channels.end());
    const std::size_t length = b.size() + 8;
    for (int i = 0; i < 4; ++i)
      b[lengthAt + i] =
          static_cast<std::uint8_t>(((length >> (7 * i)) & 0x7F) | (i < 3 ? 0x80 : 0));
    PutFixed64(b, Fnv1a(b));
    return b;
  }
};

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
  cases.push_back({"version 2", with([](Fields& f) { f.version = 2; }), "format version 2"});
  cases.push_back({"cut short", edited([](auto& b) { b.resize(b.size() - 1); }), "truncated"});
  cases.push_back({"cut in its header", edited([](auto& b) { b.resize(10); }), "truncated"});
  cases.push_back({"bytes after it", edited([](auto& b) { b.push_back(0); }), "after its end"});
  cases.push_back({"a byte changed", edited([](auto& b) { b[30] ^= 0x10; }), "checksum"});
  cases.push_back({"checksum changed", edited([](auto& b) { b.back() ^= 1; }), "checksum"});
  cases.push_back({"another build", with([](Fields& f) { f.identity ^= 1; }),
                   "another build of Mission/Mission/Mission0003"});
  cases.push_back({"another module",
                   with([](Fields& f) { f.path = "Mission/Mission/Mission9999"; }),
                   "is of module Mission/Mission/Mission9999"});
  cases.push_back(
      {"another call hash", with([](Fields& f) { f.hash ^= 0x40; }), "other host calls"});
  cases.push_back({"fewer calls", with([](Fields& f) { f.calls -= 1; }), "other host calls"});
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

TEST(MissionSave, RefusesToSaveAnAnswerItCannotCarry) {
  // A screen width that is not a number: the script only passes it on, but a save cannot
  // carry it.
  struct Nan final : DefaultHost {
    double GetSystemInfo(int) override { return std::nan(""); }
  } host;
  RecordedMission mission(Module("Mission0003"), host);
  mission.Start();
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
  const std::string bad = "name=clear\nwind=3\n";
  EXPECT_THROW(
      DecodeScenario(std::span(reinterpret_cast<const std::uint8_t*>(bad.data()), bad.size())),
      PlaySaveError);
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
    joined.erase(joined.rfind("{\"summary\""));
    EXPECT_EQ(joined + second.str(), whole.str()) << "saved at frame " << frame;
  }
  EXPECT_THROW(PlayAndSave(entry, scenario, 500000, recorded), PlaySaveError);
}

}  // namespace
}  // namespace sortie::testing
