// Saving and restoring through the C interface: a restored mission makes the uninterrupted
// mission's calls from the save point on, without a call during its replay; bad saves and
// misuse are errors with a message, and nothing of a refused restore remains.
#include <gtest/gtest.h>

#include <sortie/sortie.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "Resoruces/Script/define.h"

namespace sortie::testing {
namespace {

// An engine whose world is its frame and the ships it has placed; it logs every call.
struct Engine {
  long frame = 0;
  int enemies = 0;
  std::vector<std::string> log;
};
Engine& E(void* user) {
  return *static_cast<Engine*>(user);
}
int Note(void* user, const char* op, int value) {
  Engine& e = E(user);
  e.log.push_back(std::to_string(e.frame) + ' ' + op + ' ' + std::to_string(value));
  return value;
}

sortie_host Table() {
  sortie_host t{};
  t.size = SORTIE_HOST_SIZE;
  t.IsEnd = [](void* u) { return Note(u, "IsEnd", E(u).frame >= 9000); };
  t.IsMissionStartWaiting = [](void* u) {
    return Note(u, "IsMissionStartWaiting", E(u).frame < 120);
  };
  t.IsAllTargetDestory = [](void* u) { return Note(u, "IsAllTargetDestory", E(u).frame >= 1500); };
  t.IsPhaseTimeOver = [](void* u) { return Note(u, "IsPhaseTimeOver", E(u).frame >= 9000); };
  t.SetWait = [](void* u, int frames) { Note(u, "SetWait", frames); };
  t.CallbackMissionCompete = [](void* u) { Note(u, "CallbackMissionCompete", 0); };
  t.GetGameSceneWorkDataOf = [](void* u, int key, int group, sortie_work_data* answer) {
    Note(u, "GetGameSceneWorkData", key * 1000 + group);
    answer->number = E(u).frame >= 1500 ? 0.0 : 3.0;
  };
  t.AddEnemyShip = [](void* u, int, int count, sortie_position, double, int, int, int) {
    const int first = E(u).enemies;
    E(u).enemies += count;
    Note(u, "AddEnemyShip count", count);
    return Note(u, "AddEnemyShip", first);
  };
  return t;
}

sortie_mission* Load(const char* module, Engine& engine, const sortie_host& table,
                     bool debug = false) {
  sortie_mission* mission = nullptr;
  sortie_error error{};
  EXPECT_EQ(sortie_mission_open(sortie_text_of(module), &table, &engine, &mission, &error),
            SORTIE_OK)
      << error.message;
  if (debug) {
    EXPECT_EQ(sortie_mission_set_debug(mission, 1, &error), SORTIE_OK) << error.message;
  }
  EXPECT_EQ(sortie_mission_start(mission, &error), SORTIE_OK) << error.message;
  return mission;
}

void StepTo(sortie_mission* mission, Engine& engine, long last) {
  sortie_error error{};
  while (sortie_mission_frame(mission) < last) {
    engine.frame = sortie_mission_frame(mission) + 1;
    ASSERT_EQ(sortie_mission_step(mission, &error), SORTIE_OK) << error.message;
  }
}

TEST(CapiSave, RestoredMissionGoesOnAsTheUninterruptedOne) {
  const sortie_host table = Table();
  // Mission 1-1 also with its debug switch on, which halves its enemies: the restored mission
  // plays on with the switch the saved one had.
  for (const auto& [module, debug] :
       {std::pair{"Mission0003", false}, std::pair{"Mission0000", false},
        std::pair{"Mission0003", true}}) {
    Engine whole;
    sortie_mission* uninterrupted = Load(module, whole, table, debug);
    StepTo(uninterrupted, whole, 6000);
    int64_t outcomeFrame = 0;
    const sortie_outcome outcome = sortie_mission_outcome(uninterrupted, &outcomeFrame);
    const int64_t overFrame = sortie_mission_over_frame(uninterrupted);
    sortie_mission_free(uninterrupted);

    for (long saveAt : {0L, 1206L, 3001L}) {
      Engine before;
      sortie_mission* mission = Load(module, before, table, debug);
      StepTo(mission, before, saveAt);
      sortie_error error{};
      size_t size = 0;
      ASSERT_EQ(sortie_mission_save(mission, nullptr, 0, &size, &error), SORTIE_OK);  // its size
      ASSERT_GT(size, 0u);
      std::vector<uint8_t> save(size);
      size_t needed = 0;
      EXPECT_EQ(sortie_mission_save(mission, save.data(), size - 1, &needed, &error),
                SORTIE_ERROR_ARGUMENT);
      EXPECT_EQ(needed, size);
      ASSERT_EQ(sortie_mission_save(mission, save.data(), save.size(), &size, &error), SORTIE_OK)
          << error.message;
      sortie_mission_free(mission);

      // The engine restores its own world from its own save.
      Engine after;
      after.frame = before.frame;
      after.enemies = before.enemies;
      sortie_mission* restored = nullptr;
      ASSERT_EQ(
          sortie_mission_open_saved(save.data(), save.size(), &table, &after, &restored, &error),
          SORTIE_OK)
          << error.message;
      EXPECT_TRUE(after.log.empty()) << "the replay called the engine";
      EXPECT_EQ(sortie_mission_frame(restored), saveAt);
      StepTo(restored, after, 6000);
      // The outcome of the reports before the save is rebuilt by its replay, at their frames.
      int64_t restoredFrame = 0;
      EXPECT_EQ(sortie_mission_outcome(restored, &restoredFrame), outcome) << module;
      EXPECT_EQ(restoredFrame, outcomeFrame) << module << " saved at frame " << saveAt;
      EXPECT_EQ(sortie_mission_over_frame(restored), overFrame) << module;
      sortie_mission_free(restored);

      std::vector<std::string> expected;
      for (const std::string& line : whole.log) {
        if (std::stol(line) > saveAt) expected.push_back(line);
      }
      EXPECT_EQ(after.log, expected)
          << module << (debug ? " (debug)" : "") << " saved at frame " << saveAt;
    }
  }
}

// A mission saved after it reported its failure is restored failed, at the frame of the report.
TEST(CapiSave, RestoredMissionKeepsTheOutcomeReportedBeforeTheSave) {
  sortie_host table = Table();
  table.IsAllTargetDestory = [](void* u) { return Note(u, "IsAllTargetDestory", 0); };
  table.IsPhaseTimeOver = [](void* u) { return Note(u, "IsPhaseTimeOver", E(u).frame >= 2000); };
  table.GetGameSceneWorkDataOf = [](void*, int, int, sortie_work_data* answer) {
    answer->number = 3.0;
  };
  Engine before;
  sortie_mission* mission = Load("Mission0003", before, table);
  StepTo(mission, before, 8500);
  int64_t failedAt = -1;
  ASSERT_EQ(sortie_mission_outcome(mission, &failedAt), SORTIE_OUTCOME_FAILED);
  ASSERT_GT(failedAt, 2000);
  ASSERT_LT(failedAt, 8500);
  sortie_error error{};
  size_t size = 0;
  ASSERT_EQ(sortie_mission_save(mission, nullptr, 0, &size, &error), SORTIE_OK) << error.message;
  std::vector<uint8_t> save(size);
  ASSERT_EQ(sortie_mission_save(mission, save.data(), save.size(), &size, &error), SORTIE_OK);
  sortie_mission_free(mission);

  Engine after;
  after.frame = before.frame;
  sortie_mission* restored = nullptr;
  ASSERT_EQ(sortie_mission_open_saved(save.data(), save.size(), &table, &after, &restored, &error),
            SORTIE_OK)
      << error.message;
  int64_t restoredAt = -1;
  EXPECT_EQ(sortie_mission_outcome(restored, &restoredAt), SORTIE_OUTCOME_FAILED);
  EXPECT_EQ(restoredAt, failedAt);
  // The engine ends it at frame 9000; its completion after that leaves it failed.
  StepTo(restored, after, 12000);
  EXPECT_GE(sortie_mission_over_frame(restored), 9000);
  EXPECT_EQ(sortie_mission_outcome(restored, &restoredAt), SORTIE_OUTCOME_FAILED);
  EXPECT_EQ(restoredAt, failedAt);
  sortie_mission_free(restored);
}

// The engine's own data travels in the save beside the mission's and comes back with the
// restored mission; a save without it is the plain save, byte for byte. A refused save or
// restore hands back nothing.
TEST(CapiSave, TheEnginesOwnDataComesBackWithTheRestoredMission) {
  const sortie_host table = Table();
  Engine before;
  sortie_mission* mission = Load("Mission0003", before, table);
  StepTo(mission, before, 800);
  sortie_error error{};
  std::vector<uint8_t> plain(4096), none(4096), with(4096);
  std::size_t plainSize = 0, noneSize = 0, withSize = 0;
  ASSERT_EQ(sortie_mission_save(mission, plain.data(), plain.size(), &plainSize, &error), SORTIE_OK)
      << error.message;
  ASSERT_EQ(
      sortie_mission_save_with(mission, nullptr, 0, none.data(), none.size(), &noneSize, &error),
      SORTIE_OK);
  EXPECT_EQ(std::vector<uint8_t>(plain.begin(), plain.begin() + plainSize),
            std::vector<uint8_t>(none.begin(), none.begin() + noneSize));
  const std::string world = "ships 12, score 3400";
  const auto* bytes = reinterpret_cast<const uint8_t*>(world.data());
  ASSERT_EQ(sortie_mission_save_with(mission, bytes, world.size(), with.data(), with.size(),
                                     &withSize, &error),
            SORTIE_OK);
  EXPECT_EQ(withSize, plainSize + world.size());
  EXPECT_EQ(
      sortie_mission_save_with(mission, nullptr, 3, with.data(), with.size(), &withSize, &error),
      SORTIE_ERROR_ARGUMENT);
  sortie_mission_free(mission);

  const uint8_t* kept = nullptr;
  std::size_t keptSize = 99;
  for (const auto& [save, size, expected] :
       {std::tuple{&plain, plainSize, std::string()}, std::tuple{&with, withSize, world}}) {
    ASSERT_EQ(sortie_mission_save_with(nullptr, nullptr, 0, nullptr, 0, &keptSize, &error),
              SORTIE_ERROR_ARGUMENT);
    Engine after;
    after.frame = 800;
    sortie_mission* restored = nullptr;
    ASSERT_EQ(sortie_mission_open_saved(save->data(), size, &table, &after, &restored, &error),
              SORTIE_OK)
        << error.message;
    sortie_mission_engine_data(restored, &kept, &keptSize);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kept), keptSize), expected);
    EXPECT_EQ(kept == nullptr, expected.empty());
    sortie_mission_free(restored);
  }
  // A table of another size is refused before the save is read, and nothing is handed back.
  sortie_host other = table;
  other.size = 16;
  sortie_mission* refused = reinterpret_cast<sortie_mission*>(&other);
  EXPECT_EQ(sortie_mission_open_saved(with.data(), withSize, &other, nullptr, &refused, &error),
            SORTIE_ERROR_VERSION);
  EXPECT_EQ(refused, nullptr);
}

TEST(CapiSave, BadSavesAndMisuseAreErrorsWithAMessage) {
  const sortie_host table = Table();
  Engine engine;
  sortie_mission* mission = Load("Mission0003", engine, table);
  StepTo(mission, engine, 600);
  size_t size = 0;
  sortie_error error{};
  std::vector<uint8_t> save(4096);
  ASSERT_EQ(sortie_mission_save(mission, save.data(), save.size(), &size, &error), SORTIE_OK);
  save.resize(size);

  Engine other;
  sortie_mission* restored = reinterpret_cast<sortie_mission*>(&other);
  std::vector<uint8_t> cut(save.begin(), save.end() - 3);
  EXPECT_EQ(sortie_mission_open_saved(cut.data(), cut.size(), &table, &other, &restored, &error),
            SORTIE_ERROR_SAVE);
  EXPECT_EQ(restored, nullptr);
  EXPECT_NE(std::string(error.message).find("truncated"), std::string::npos) << error.message;
  std::vector<uint8_t> changed = save;
  changed[changed.size() / 2] ^= 0x20;
  EXPECT_EQ(
      sortie_mission_open_saved(changed.data(), changed.size(), &table, &other, &restored, &error),
      SORTIE_ERROR_SAVE);
  EXPECT_NE(std::string(error.message).find("checksum"), std::string::npos) << error.message;
  EXPECT_EQ(sortie_mission_open_saved(nullptr, 0, &table, &other, &restored, &error),
            SORTIE_ERROR_SAVE);
  EXPECT_EQ(sortie_mission_open_saved(save.data(), save.size(), nullptr, &other, &restored, &error),
            SORTIE_ERROR_ARGUMENT);
  EXPECT_TRUE(other.log.empty());
  EXPECT_STREQ(sortie_status_name(SORTIE_ERROR_SAVE), "SORTIE_ERROR_SAVE");

  // An engine that keeps its own frames cannot save: the save needs the frame loop's frames.
  sortie_mission* own = nullptr;
  ASSERT_EQ(sortie_mission_open(sortie_text_of("Mission0003"), &table, &engine, &own, &error),
            SORTIE_OK);
  EXPECT_EQ(sortie_mission_save(own, save.data(), save.size(), &size, &error), SORTIE_ERROR_STATE);
  ASSERT_EQ(sortie_mission_start(own, &error), SORTIE_OK);
  ASSERT_EQ(sortie_mission_state(own) == SORTIE_STATE_SUSPENDED ? sortie_mission_resume(own, &error)
                                                                : sortie_mission_tick(own, &error),
            SORTIE_OK)
      << error.message;
  EXPECT_EQ(sortie_mission_save(own, save.data(), save.size(), &size, &error), SORTIE_ERROR_STATE);
  EXPECT_NE(std::string(error.message).find("frame loop"), std::string::npos) << error.message;
  sortie_mission_free(own);
  sortie_mission_free(mission);
}

// An engine written in C++ whose IsEnd throws from frame 120 on: wherever the runtime asks it
// (in MissionTask before a polling task, or inside the script's wait of a blocking one), the
// mission is stopped: FAULTED, every later call refused, no save taken.
TEST(CapiSave, AnExceptionFromACallbackFaultsTheMission) {
  sortie_host table = Table();
  table.IsEnd = [](void* u) -> int {
    if (E(u).frame >= 120) {
      Note(u, "IsEnd throws", 1);
      throw std::runtime_error("the engine lost its world");
    }
    return FALSE;
  };
  for (const char* module : {"MissionTemplate", "Mission0003"}) {
    Engine engine;
    sortie_mission* mission = Load(module, engine, table);
    sortie_error error{};
    sortie_status status = SORTIE_OK;
    while (status == SORTIE_OK && sortie_mission_frame(mission) < 2000) {
      engine.frame = sortie_mission_frame(mission) + 1;
      status = sortie_mission_step(mission, &error);
    }
    EXPECT_EQ(status, SORTIE_ERROR_FAULT) << module << ": " << error.message;
    EXPECT_NE(std::string(error.message).find("the engine lost its world"), std::string::npos)
        << module << ": " << error.message;
    EXPECT_EQ(sortie_mission_state(mission), SORTIE_STATE_FAULTED) << module;
    // Never entered again: no call reaches the engine, each refusal names the fault.
    const std::vector<std::string> calls = engine.log;
    for (int again = 0; again < 12; ++again) {
      engine.frame = sortie_mission_frame(mission) + 1;
      EXPECT_EQ(sortie_mission_step(mission, &error), SORTIE_ERROR_FAULT) << module;
    }
    EXPECT_EQ(sortie_mission_tick(mission, &error), SORTIE_ERROR_FAULT) << module;
    EXPECT_EQ(sortie_mission_resume(mission, &error), SORTIE_ERROR_FAULT) << module;
    EXPECT_NE(std::string(error.message).find("the engine lost its world"), std::string::npos)
        << module << ": " << error.message;
    EXPECT_EQ(engine.log, calls) << module;
    std::vector<uint8_t> save(4096);
    size_t size = 1;
    EXPECT_EQ(sortie_mission_save(mission, save.data(), save.size(), &size, &error),
              SORTIE_ERROR_FAULT)
        << module;
    EXPECT_NE(std::string(error.message).find("nothing to save"), std::string::npos)
        << module << ": " << error.message;
    EXPECT_EQ(size, 0u) << module;
    EXPECT_NE(std::string(sortie_mission_fault(mission).data, sortie_mission_fault(mission).size)
                  .find("the engine lost its world"),
              std::string::npos)
        << module;
    sortie_mission_free(mission);
  }
}

// Values that are no member of their enumeration, as a C caller may pass any int. (Those
// within the bits of the enumerators, so that the test's own C++ holds them without undefined
// behaviour; the library reads the value by its bits, whatever it is.)
TEST(CapiSave, NamesOfValuesOutOfRangeAreUnknown) {
  for (const auto status : {static_cast<sortie_status>(11), static_cast<sortie_status>(15)}) {
    EXPECT_STREQ(sortie_status_name(status), "unknown") << status;
  }
  for (const auto condition :
       {static_cast<sortie_condition>(6), static_cast<sortie_condition>(7)}) {
    const sortie_text name = sortie_condition_name(condition);
    EXPECT_EQ(std::string(name.data, name.size), "unknown") << condition;
  }
  EXPECT_STREQ(sortie_status_name(SORTIE_ERROR_FAULT), "SORTIE_ERROR_FAULT");
}

}  // namespace
}  // namespace sortie::testing
