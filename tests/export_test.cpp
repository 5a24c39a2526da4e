// sortie export: every module's file reloads through its record's field table to the same
// values; a directory that is not empty is refused; a failed export leaves nothing behind
// and an earlier export intact.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Resoruces/Script/define.h"
#include "data/definition_registry.h"
#include "data/export.h"
#include "data/field_json.h"
#include "host/advert_setting.h"
#include "host/mission_definition.h"
#include "host/module_tree.h"
#include "host/ship_definition.h"

namespace sortie {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using Status = ExportResult::Status;

// A fresh directory of this test's own under the system's temporary directory; the export
// goes to `Target()` inside it, so that the test sees everything written beside the target.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() /
            ("sortie_export_" + std::string(test->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Target() const { return root_ / "out"; }
  // Every name in the test's directory.
  std::set<std::string> Beside() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_))
      names.insert(entry.path().filename().string());
    return names;
  }
  static ordered_json Read(const fs::path& file) {
    std::ifstream in(file);
    return ordered_json::parse(in);
  }
  static void Touch(const fs::path& file, std::string_view text = "keep") {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  fs::path root_;
};

TEST_F(ExportTest, EveryModuleReloadsToTheSameRecord) {
  const std::vector<ExportedModule> modules = ModulesToExport();
  ASSERT_EQ(modules.size(), DefinitionModules().size() + MissionModules().size());
  ASSERT_EQ(WriteExport(modules, Target(), false).status, Status::kWritten);

  const ordered_json index = Read(Target() / "index.json");
  ASSERT_EQ(index["modules"].size(), modules.size());
  for (std::size_t i = 0; i < modules.size(); ++i) {
    const ExportedModule& module = modules[i];
    SCOPED_TRACE(module.module);
    const ordered_json& entry = index["modules"][i];
    EXPECT_EQ(entry["module"], module.module);
    EXPECT_EQ(entry["kind"], module.kind);
    ASSERT_EQ(entry["file"], module.module + ".json");
    const std::optional<FieldValue> back =
        ReloadExported(module.kind, Read(Target() / (module.module + ".json")));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, module.value);
  }
  // The folders mirror the module tree.
  for (const char* file :
       {"Ship/R_Ship/SHIP0001.json", "Ship/T_Ship/SHIP1005.json", "Field/FIELD0001.json",
        "GameObject/OBJ0002.json", "Formation/Formation.json", "Formation/FormationSet.json",
        "UI/TitleUI.json", "UI/AdSetting.json", "Mission/Mission/Mission0003.json",
        "Mission/Mission/backup/Mission0020.json"}) {
    EXPECT_TRUE(fs::is_regular_file(Target() / file)) << file;
  }
  EXPECT_EQ(Beside(), std::set<std::string>{"out"});
}

TEST_F(ExportTest, EnumerationsInListsAndMapKeysAreNamedAndReadBack) {
  MissionDefinition header{.id = MISSION_0003, .missionTitle_jp = "哨戒任務"};
  header.missionBonus = {{GAME_POINT_CREDIT, 2}, {GAME_POINT_RARE_METAL, 1}, {12, 5}};
  const ordered_json json = ToJson(ToFieldValue(header));
  EXPECT_EQ(json["id"], "MISSION_0003");
  EXPECT_EQ(
      json["missionBonus"],
      ordered_json::parse(R"({"GAME_POINT_CREDIT": 2, "GAME_POINT_RARE_METAL": 1, "12": 5})"));
  EXPECT_EQ(ReloadExported(kMissionKind, ordered_json::parse(json.dump())), ToFieldValue(header));

  const AdvertSetting adverts{.STATE_AD_TYPE_TABLE = {AD_NONE, AD_INTERSTITIAL_AND_BANNER, 7}};
  const ordered_json table = ToJson(ToFieldValue(adverts));
  EXPECT_EQ(table["STATE_AD_TYPE_TABLE"],
            ordered_json::parse(R"(["AD_NONE", "AD_INTERSTITIAL_AND_BANNER", 7])"));
  EXPECT_EQ(ReloadExported("advert", table), ToFieldValue(adverts));

  // A record that is no map does not read back as one, nor a record of the wrong kind.
  EXPECT_FALSE(ReloadExported(kMissionKind, ordered_json::parse(R"({"missionBonus": {"x": 1}})")));
  EXPECT_FALSE(ReloadExported("no such kind", ordered_json::object()));
}

// An exported record edited by hand reads back only when every key is a field and every name
// is of its field's family; the error names the module and the key.
TEST(ExportReload, RefusesUnknownKeysAndNamesOfAnotherFamilyByModuleAndKey) {
  const std::string module = "Ship/R_Ship/SHIP0001";
  const ordered_json ship = ToJson(ToFieldValue(ShipModules()[0].record()));
  const struct {
    const char* name;
    std::function<void(ordered_json&)> edit;
    std::string error;
  } cases[] = {
      {"misspelt key", [](ordered_json& j) { j["sheild"] = 10; },
       module + ": sheild is no field of this record; did you mean shield?"},
      {"name of another family", [](ordered_json& j) { j["shipType"] = "FORCE_02"; },
       module + ": shipType is FORCE_02, a value of Force, not of ShipType; ShipType is one of "
                "SHIP_TYPE_FLAGSHIP, SHIP_TYPE_NORMAL"},
      {"inside an indexed record",
       [](ordered_json& j) { j["BatteryPoint"]["1"]["beamType"] = "ONE_SHOT"; },
       module + ": BatteryPoint[1].beamType is ONE_SHOT, a value of FirePattern, not of ShipBeam; "
                "ShipBeam is one of SHIP_BEAM_SEGMENT, SHIP_BEAM_SEGMENT_2"},
      {"key of a map by a name of another family",
       [](ordered_json& j) {
         j["unlockPoint"] = {{"FORCE_01", 3}};
       },
       module + ": unlockPoint has the key FORCE_01, a value of Force, not of GamePoint"},
      {"text where a number goes", [](ordered_json& j) { j["shield"] = "strong"; },
       module + ": shield is \"strong\", no name of define (nor a number)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ordered_json edited = ship;
    c.edit(edited);
    std::string error;
    EXPECT_FALSE(ReloadExported(module, "ship", edited, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_EQ(ReloadExported(module, "ship", ship, error), ToFieldValue(ShipModules()[0].record()));
  EXPECT_EQ(error, "");
}

TEST_F(ExportTest, DirectoryThatIsNotEmptyIsRefusedAndLeftAlone) {
  const std::vector<ExportedModule> modules = ModulesToExport();
  Touch(Target() / "notes.txt");
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force ? "--force" : "without --force");
    const ExportResult result = WriteExport(modules, Target(), force);
    EXPECT_EQ(result.status, Status::kRefused);
    EXPECT_NE(result.message.find(force ? "no earlier export" : "give --force"), std::string::npos)
        << result.message;
    EXPECT_EQ(Beside(), std::set<std::string>{"out"});
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(Target()), {}),
              std::vector<fs::path>{Target() / "notes.txt"});
  }

  // A file in the way and a missing parent are refused as well; an empty directory is used.
  Touch(root_ / "file");
  EXPECT_EQ(WriteExport(modules, root_ / "file", true).status, Status::kRefused);
  EXPECT_EQ(WriteExport(modules, root_ / "missing" / "out", false).status, Status::kRefused);
  fs::create_directory(root_ / "empty");
  EXPECT_EQ(WriteExport(modules, root_ / "empty", false).status, Status::kWritten);
  EXPECT_TRUE(fs::is_regular_file(root_ / "empty" / "index.json"));
  EXPECT_EQ(Beside(), (std::set<std::string>{"empty", "file", "out"}));
}

TEST_F(ExportTest, ForceReplacesAnEarlierExportOnceTheNewOneIsComplete) {
  const std::vector<ExportedModule> modules = ModulesToExport();
  ASSERT_EQ(WriteExport(modules, Target(), false).status, Status::kWritten);
  Touch(Target() / "stale.json");
  ASSERT_EQ(WriteExport(modules, Target() / "", true).status, Status::kWritten);
  EXPECT_FALSE(fs::exists(Target() / "stale.json"));
  EXPECT_TRUE(fs::is_regular_file(Target() / "index.json"));
  EXPECT_EQ(Beside(), std::set<std::string>{"out"});
}

TEST_F(ExportTest, FailedExportLeavesNothingAndKeepsAnEarlierExport) {
  // The second module's folder would have to be the first module's file.
  const std::vector<ExportedModule> clash = {
      {"A/B", "ship", ToFieldValue(MissionDefinition{})},
      {"A/B.json/C", "ship", ToFieldValue(MissionDefinition{})},
  };
  ExportResult result = WriteExport(clash, Target(), false);
  EXPECT_EQ(result.status, Status::kFailed);
  EXPECT_TRUE(Beside().empty());

  Touch(Target() / "index.json", "{}");
  Touch(Target() / "Ship" / "keep.json");
  result = WriteExport(clash, Target(), true);
  EXPECT_EQ(result.status, Status::kFailed);
  EXPECT_EQ(Beside(), std::set<std::string>{"out"});
  EXPECT_TRUE(fs::is_regular_file(Target() / "Ship" / "keep.json"));

  // Module paths that would leave the directory are refused before anything is written.
  for (const char* path : {"../escape", "/abs", "A//B", "index", ""}) {
    SCOPED_TRACE(path);
    const std::vector<ExportedModule> bad = {{path, "ship", FieldValue{}}};
    EXPECT_EQ(WriteExport(bad, root_ / "other", false).status, Status::kFailed);
    EXPECT_EQ(Beside(), std::set<std::string>{"out"});
  }
}

// What a stopped run left beside the target: an earlier export it had set aside comes back
// (and, with --force, is what this run replaces); its own staging directory goes; anything
// else with a name like theirs stays, and a name that is not quite theirs stops nothing.
TEST_F(ExportTest, AnEarlierExportSetAsideByAStoppedRunIsPutBack) {
  const std::vector<ExportedModule> modules = ModulesToExport();
  const std::string putBack = "put back the earlier export '" + Target().string() + "' from '" +
                              (root_ / ".out.replaced-999999").string() +
                              "', left by an export that was stopped (process 999999)";
  struct Case {
    bool force;
    Status status;
    const char* message;  // a part of it; "" for none
    bool earlierStays;
  };
  for (const Case& c : {Case{true, Status::kWritten, "", false},
                        Case{false, Status::kRefused, "out' is not empty; give --force", true}}) {
    SCOPED_TRACE(c.force ? "--force" : "without --force");
    fs::remove_all(Target());
    ASSERT_EQ(WriteExport(modules, root_ / ".out.replaced-999999", false).status, Status::kWritten);
    Touch(root_ / ".out.replaced-999999" / "earlier.json");
    const ExportResult result = WriteExport(modules, Target(), c.force);
    EXPECT_EQ(result.status, c.status) << result.message;
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    EXPECT_EQ(result.notes, std::vector<std::string>{putBack});
    EXPECT_EQ(Beside(), std::set<std::string>{"out"});
    EXPECT_TRUE(fs::is_regular_file(Target() / "index.json"));
    EXPECT_EQ(fs::exists(Target() / "earlier.json"), c.earlierStays);
  }
}

TEST_F(ExportTest, OnlyStagingDirectoriesOfStoppedRunsAreRemoved) {
  const std::vector<ExportedModule> modules = ModulesToExport();
  fs::create_directory(root_ / "keep");
  Touch(root_ / "keep" / "x.json");
  Touch(root_ / ".out.export-999998");  // a file, not a directory
  fs::create_directory_symlink("keep", root_ / ".out.export-999997");
  fs::create_directory_symlink("keep", root_ / ".out.replaced-999996");
  const std::set<std::string> others = {
      ".out.export-",           ".out.export-999995x",
      ".out.export-1234567890", ".out.export-" + std::to_string(::getppid()),
      ".other.export-999999",   ".out.exported-999999"};
  for (const std::string& name : others)
    Touch(root_ / name / "x.json");
  Touch(root_ / ".out.export-999999" / "Ship" / "x.json");

  const ExportResult result = WriteExport(modules, Target(), false);
  EXPECT_EQ(result.status, Status::kWritten) << result.message;
  EXPECT_EQ(result.notes,
            std::vector<std::string>{"removed '" + (root_ / ".out.export-999999").string() +
                                     "', left by an export that was stopped (process 999999)"});
  std::set<std::string> left = others;
  left.insert({"out", "keep", ".out.export-999998", ".out.export-999997", ".out.replaced-999996"});
  EXPECT_EQ(Beside(), left);
  EXPECT_TRUE(fs::is_regular_file(root_ / "keep" / "x.json"));
  EXPECT_TRUE(fs::is_regular_file(Target() / "index.json"));
}

// A staging directory named after this very process was left by an earlier process of the
// same number (this run has made none yet): it is stale, and goes before this run stages.
TEST_F(ExportTest, AStagingDirectoryOfThisProcessNumberIsAnEarlierRunsAndRemoved) {
  const std::string mine = ".out.export-" + std::to_string(::getpid());
  Touch(root_ / mine / "Ship" / "stale.json");
  const ExportResult result = WriteExport(ModulesToExport(), Target(), false);
  EXPECT_EQ(result.status, Status::kWritten) << result.message;
  EXPECT_EQ(result.notes,
            std::vector<std::string>{"removed '" + (root_ / mine).string() +
                                     "', left by an export that was stopped (process " +
                                     std::to_string(::getpid()) + ")"});
  EXPECT_EQ(Beside(), std::set<std::string>{"out"});
  EXPECT_FALSE(fs::exists(Target() / "Ship" / "stale.json"));
}

}  // namespace
}  // namespace sortie
