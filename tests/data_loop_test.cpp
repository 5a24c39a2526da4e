// The designer's loop on edited data: an export read back is checked so that each kind of
// mistake is one finding that names the file's module, the field and a hint; the forms that
// `sortie show` prints read back; and the records of an export are what runs play on, so that
// an export changed in nothing plays call for call as the built-in data, and an edit changes
// the battle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/export.h"
#include "data/export_review.h"
#include "host/module_tree.h"
#include "sim/balance.h"
#include "sim/game_data.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;

std::string Dump(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings)
    text += "\n  " + finding.module + "  " + finding.field + "  " + finding.message;
  return text;
}

// Reads in binary mode, so the bytes, including those that are no valid UTF-8, reach the edits
// unchanged.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
  // Overwrites the file; the temporary stream closes it at the end of the statement, before
  // anything reads it again.
  std::ofstream(file, std::ios::binary) << text;
}

// Replaces the first `from` in a file of the export; the test fails when there is none.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(file);
  const std::size_t at = text.find(from);
  // ASSERT returns from this helper only, and the calling test goes on with its remaining steps.
  // ASSERT also needs the helper to return void.
  ASSERT_NE(at, std::string::npos) << from << " not in " << file;
  text.replace(at, from.size(), to);
  WriteFile(file, text);
}

// Passes on the ships, by number, and the mission headers, by module path; the other kinds of
// record are not handed to the runs. The name given here comes back in PlayResult::data.
GameData GameDataOf(const DefinitionData& data) {
  GameData game("export 'test'");
  for (const ShipRecord& ship : data.ships)
    game.SetShip(ship.shipId, ship.record);
  for (const MissionRecord& mission : data.missions)
    game.SetHeader(mission.module, mission.header);
  return game;
}

const MissionModuleEntry& Mission(std::string_view name) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
  // A reference cannot be null, so an unknown name has to throw.
  if (entry == nullptr) throw std::invalid_argument(error);
  return *entry;
}

// A fresh export of the built-in data in a folder of the test's own.
class DataLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id together keep tests that run in parallel apart.
    root_ = fs::temp_directory_path() /
            ("sortie_data_loop_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Writes into a subfolder that does not exist yet, since SetUp creates only the root.
    const ExportResult written = WriteExport(ModulesToExport(), Dir(), false);
    ASSERT_EQ(written.status, ExportResult::Status::kWritten) << written.message;
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Dir() const { return root_ / "data"; }
  fs::path File(std::string_view module) const { return Dir() / ExportFileName(module); }

  fs::path root_;
};

// Each edit goes into the text of an exported file, as a designer would make it. Exactly one
// finding may result, so a mistake must not set off others: the misspelt shield, for example, is
// not reported a second time as a missing field.
TEST_F(DataLoop, EachKindOfMistakeIsOneFindingWithItsFieldAndAHint) {
  const std::string ship = "Ship/T_Ship/SHIP1005";
  const std::string mission = "Mission/Mission/Mission0003";
  struct Case {
    const char* name;
    std::function<void()> edit;
    Finding expected;  // the message need only contain the expected one
  } cases[] = {
      {"misspelt key",
       [&] { Replace(File(ship), "\"shield\"", "\"sheild\""); },
       {ship, "sheild", "is no field of this record; did you mean shield?"}},
      {"key given twice",
       [&] { Replace(File(ship), "\"speed\":", "\"firepower\": 1, \"speed\":"); },
       {ship, "firepower", "is given twice"}},
      {"key given twice inside a record",
       [&] { Replace(File(ship), "\"beamType\":", "\"x\": 0, \"beamType\":"); },
       {ship, "BatteryPoint[0].x", "is given twice"}},
      {"unknown name",
       [&] { Replace(File(ship), "\"SHIP_TYPE_NORMAL\"", "\"SHIP_TYPE_BATTLESHIP\""); },
       {ship, "shipType", "ShipType is one of SHIP_TYPE_FLAGSHIP, SHIP_TYPE_NORMAL"}},
      {"unknown name in a large family",
       [&] { Replace(File("Mission/Mission/Mission0004"), "\"MISSION_0003\"", "\"MISSION_003\""); },
       {"Mission/Mission/Mission0004", "playClearMissionID", "nearest in MissionId: MISSION_0003"}},
      {"one bad field of a field module that every mission names",
       [&] {
         // The mistake lies in one file but concerns everything that refers to the field, and it
         // must still be reported once, on the field's own module.
         Replace(File("Field/FIELD0001"), "\"GAME_OBJECT_ID_0001\"", "\"GAME_OBJECT_ID_0009\"");
       },
       {"Field/FIELD0001", "gameObject01", "GameObjectId is one of"}},
      {"text that is not UTF-8",
       [&] { Replace(File(ship), "\"name_jp\": \"", "\"name_jp\": \"\x82\xa0"); },
       {ship, "", "is not UTF-8: byte 0x82 at offset"}},
      {"a whole file in another encoding",
       [&] { WriteFile(File(ship), "{\"name_jp\": \"\x83\x6c\x83\x72\"}"); },
       {ship, "", "save it as UTF-8"}},
      {"file that the index does not list",
       [&] { WriteFile(Dir() / "Ship/notes.txt", "x"); },
       {"Ship/notes.txt", "", "is in the export but not in index.json, so it is never read"}},
      {"file name that is not UTF-8",
       [&] { WriteFile(Dir() / "Ship/\x82.json", "{}"); },
       {"Ship/\x82.json", "", "its name is not UTF-8 (byte 0x82"}},
      {"no shield",
       [&] { Replace(File(ship), "\"shield\": 1600", "\"shield\": 0"); },
       {ship, "shield", "is 0; shield takes 1 or more"}},
      {"negative firepower",
       [&] { Replace(File(ship), "\"firepower\": ", "\"firepower\": -"); },
       {ship, "firepower", "takes 0 or more"}},
      {"attack interval of 0",
       [&] { Replace(File("Ship/R_Ship/SHIP0001"), "\"atkInterval\": 10", "\"atkInterval\": 0"); },
       {"Ship/R_Ship/SHIP0001", "atkInterval", "is 0; atkInterval takes 1 or more"}},
      {"a fleet of 1000 ships",
       [&] { Replace(File(mission), "\"playerFleetShipNum\": 3", "\"playerFleetShipNum\": 1000"); },
       {mission, "playerFleetShipNum", "is 1000; playerFleetShipNum takes 1 to 21"}},
      {"campaign mission of chapter 0",
       [&] { Replace(File(mission), "\"missionLv\": 1", "\"missionLv\": 0"); },
       {mission, "missionLv", "a campaign mission's chapter is 1 to 4"}},
      {"negative attack factor",
       [&] { Replace(File(mission), "\"missionAttackValRate\": ", "\"missionAttackValRate\": -"); },
       {mission, "missionAttackValRate", "takes 0 or more"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from a fresh export, because the edits change files on disk and would
    // otherwise pile up.
    fs::remove_all(Dir());
    ASSERT_EQ(WriteExport(ModulesToExport(), Dir(), false).status, ExportResult::Status::kWritten);
    c.edit();
    const ExportCheck check = CheckExport(Dir());
    // Even a file that is not UTF-8 leaves the export readable as a whole; the mistake arrives as
    // a finding, not as an error.
    ASSERT_TRUE(check.exported.read) << check.exported.error;
    // Stops here on any other count, since front() below needs a finding.
    ASSERT_EQ(check.findings.size(), 1u) << Dump(check.findings);
    const Finding& finding = check.findings.front();
    EXPECT_EQ(finding.module, c.expected.module);
    EXPECT_EQ(finding.field, c.expected.field);
    EXPECT_NE(finding.message.find(c.expected.message), std::string::npos) << finding.message;
  }
}

TEST_F(DataLoop, ColoursReadInTheFormsThatShowPrints) {
  const std::string ship = "Ship/T_Ship/SHIP1005";
  // Taken before the edits, to have the record in its original forms for the comparison.
  const ExportCheck before = CheckExport(Dir());
  // The same number in another form: 0xff00ff00 is 4278255360.
  Replace(File(ship), "\"beamColor\": 4278255360", "\"beamColor\": \"0xff00ff00\"");
  Replace(File(ship), "{\"r\": 0.5, \"g\": 0.15, \"b\": 0.0}", "\"(0.5, 0.15, 0.0)\"");
  // The colour that was an object with r, g and b becomes a plain array, while the one above
  // becomes text in parentheses.
  Replace(File(ship), "{\"r\": 0.2, \"g\": 0.2, \"b\": 0.1}", "[0.2, 0.2, 0.1]");
  Replace(File("Field/FIELD0001"), "\"bgColor\": [1.0, 1.0, 1.0]",
          "\"bgColor\": \"1.0, 1.0, 1.0\"");
  const ExportCheck after = CheckExport(Dir());
  EXPECT_TRUE(after.findings.empty()) << Dump(after.findings);
  const auto record = [](const ExportCheck& check, std::string_view module) {
    for (const ShipRecord& entry : check.exported.data.ships) {
      if (entry.module == module) return ToFieldValue(entry.record);
    }
    return FieldValue{};
  };
  // Compares the whole ship record, so the new forms must give the same values and leave the other
  // fields as they were.
  EXPECT_EQ(record(after, ship), record(before, ship));
}

TEST_F(DataLoop, ARecordNothingButMissionCodeCouldNameIsOneNote) {
  // The copy must pass every check, so the steps below give it its own textures and a changed
  // name. Otherwise it would be reported for the pictures of another ship and as a duplicate of
  // SHIP0001.
  fs::copy_file(File("Ship/R_Ship/SHIP0001"), Dir() / "Ship/R_Ship/SHIP0013.json");
  Replace(Dir() / "Ship/R_Ship/SHIP0013.json", "SHIP_0001.pvr", "SHIP_0013.pvr");
  Replace(Dir() / "Ship/R_Ship/SHIP0013.json", "SHIP_IMAGE_0001.pvr", "SHIP_IMAGE_0013.pvr");
  Replace(Dir() / "Ship/R_Ship/SHIP0013.json", "\"name\": \"", "\"name\": \"New ");
  // Inserts the new entry in front of that of SHIP0001: the text found is the beginning of the old
  // entry, and the replacement ends with it again.
  Replace(Dir() / kExportIndexName, "{\"module\": \"Ship/R_Ship/SHIP0001\"",
          "{\"module\": \"Ship/R_Ship/SHIP0013\", \"kind\": \"ship\", \"file\": "
          "\"Ship/R_Ship/SHIP0013.json\"}, {\"module\": \"Ship/R_Ship/SHIP0001\"");
  const ExportCheck check = CheckExport(Dir());
  // A ship that no mission can place is not an error, so it appears among the notes and not among
  // the findings.
  EXPECT_TRUE(check.findings.empty()) << Dump(check.findings);
  ASSERT_EQ(check.notes.size(), 1u) << Dump(check.notes);
  EXPECT_EQ(check.notes[0].module, "Ship/R_Ship/SHIP0013");
  EXPECT_NE(check.notes[0].message.find("no mission's ship table can place it"), std::string::npos);
}

TEST_F(DataLoop, AnUnchangedExportPlaysCallForCallAsTheBuiltInData) {
  const ExportCheck check = CheckExport(Dir());
  ASSERT_TRUE(check.findings.empty()) << Dump(check.findings);
  // The runs receive only a pointer to this object, so it has to outlive them.
  const GameData data = GameDataOf(check.exported.data);
  for (const char* module : {"Mission0003", "Mission0009", "Mission0021"}) {
    SCOPED_TRACE(module);
    const MissionModuleEntry& entry = Mission(module);
    Scenario scenario = *ScenarioPreset("clear");
    // A header may open a mission below level 1, and the run then uses 1.
    scenario.playerLevel = std::max(1, entry.header().playPlayerLv);
    const PlayResult built = Play(entry, scenario, {.recordCalls = true});
    const PlayResult edited = Play(entry, scenario, {.recordCalls = true, .data = &data});
    // Empty stands for the built-in data; a run on an export carries the name given to its
    // GameData.
    EXPECT_TRUE(built.data.empty());
    EXPECT_EQ(edited.data, "export 'test'");
    // The loop indexes both lists by the length of one, so they must be equally long.
    ASSERT_EQ(edited.calls.size(), built.calls.size());
    for (std::size_t i = 0; i < built.calls.size(); ++i) {
      // Stops at the first difference, since a run that has diverged once would differ in nearly
      // every later call.
      ASSERT_EQ(edited.calls[i].code, built.calls[i].code) << "call " << i;
      ASSERT_EQ(edited.calls[i].frame, built.calls[i].frame) << "call " << i;
    }
    EXPECT_EQ(edited.completedAt, built.completedAt);
  }
}

TEST_F(DataLoop, EditedRecordsChangeTheBattleAndTheHeaderReachesTheMission) {
  // The Nebiros of mission 1-1's wave with twice its shield take longer to destroy.
  Replace(File("Ship/T_Ship/SHIP1005"), "\"shield\": 1600", "\"shield\": 3200");
  // A header's attack factor reaches the host, its playPlayerLv the mission and the balance.
  Replace(File("Mission/Mission/Mission0004"), "\"playPlayerLv\": 1", "\"playPlayerLv\": 3");
  const ExportCheck check = CheckExport(Dir());
  ASSERT_TRUE(check.findings.empty()) << Dump(check.findings);
  const GameData data = GameDataOf(check.exported.data);

  const BalanceRow built = MeasureMission(Mission("Mission0003"), 1, 1);
  const BalanceRow edited = MeasureMission(Mission("Mission0003"), 1, 1, &data);
  // The shares of two runs can only be compared if the harder one was completed as well.
  ASSERT_EQ(edited.outcome, Outcome::Completed);
  // Asks for a clear margin, so that a tiny difference does not count as the effect of the doubled
  // shield.
  EXPECT_GT(edited.usedShare, built.usedShare + 0.03);

  BalanceOptions options;
  options.seeds = 1;
  options.data = &data;
  const std::vector<BalanceRow> rows = MeasureBalance(options);
  const auto row = std::find_if(rows.begin(), rows.end(), [](const BalanceRow& r) {
    return r.module == "Mission/Mission/Mission0004";
  });
  // The row is read through the iterator next, which must not be the end.
  ASSERT_NE(row, rows.end());
  EXPECT_EQ(row->level, 3);
}

// The mission itself plays with the export's header: 1-1 opened at level 5 is not hard for a
// player of level 5, while the tree's header (opened at level 1) makes it three steps harder.
// The debug switch has the mission print the difficulty it works out.
TEST_F(DataLoop, TheMissionReadsTheExportsHeader) {
  Replace(File("Mission/Mission/Mission0003"), "\"playPlayerLv\": 1", "\"playPlayerLv\": 5");
  const ExportCheck check = CheckExport(Dir());
  ASSERT_TRUE(check.findings.empty()) << Dump(check.findings);
  const GameData data = GameDataOf(check.exported.data);
  Scenario scenario = *ScenarioPreset("clear");
  scenario.playerLevel = 5;
  scenario.debug = true;
  // The difficulty is printed early, so a short run is enough.
  scenario.frameBudget = 600;
  // Plays the mission on the given data, or on the built-in data for null, and returns the printed
  // text from "Diff:" on. Whatever precedes it in the line is cut off.
  const auto difficulty = [&](const GameData* given) {
    const PlayResult result =
        Play(Mission("Mission0003"), scenario, PlayOptions{.recordCalls = true, .data = given});
    for (const HostCall& call : result.calls) {
      if (!call.Is(Operation::DebugPrint)) continue;
      const std::string text(call.As<op::DebugPrint>()->text);
      const std::size_t at = text.find("Diff:");
      if (at != std::string::npos) return text.substr(at);
    }
    // A text instead of an empty string makes a failed comparison explain itself.
    return std::string("no difficulty printed");
  };
  EXPECT_EQ(difficulty(nullptr), "Diff:3");
  EXPECT_EQ(difficulty(&data), "Diff:0");
}

}  // namespace
}  // namespace sortie
