// How the command takes the names people type: the nearest names offered for a typo, and
// missions by module, bare name in any case, id and label, with the candidates of an
// ambiguous name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/mission_names.h"
#include "cli/suggest.h"
#include "host/mission_definition.h"

namespace sortie {
namespace {

using cli::DidYouMean;
using cli::FindMission;
using cli::NearestNames;

TEST(CommandNames, SuggestsTheNearestNames) {
  const std::vector<std::string> commands = {"list",  "show",    "play", "export",    "check",
                                             "sweep", "balance", "help", "completion"};
  const std::vector<std::string> scenarios = {"clear", "timeout", "escort-lost", "idle"};
  struct Case {
    std::string typed;
    // Refers to one of the two lists above, which outlive the table.
    const std::vector<std::string>& names;
    std::vector<std::string> nearest;
  };
  const Case cases[] = {
      {"plya", commands, {"play"}},        // two letters swapped
      {"PLAY", commands, {"play"}},        // letter case
      {"chek", commands, {"check"}},       // one left out
      {"balanse", commands, {"balance"}},  // one wrong
      {"comp", commands, {"completion"}},  // the start of a name
      {"timout", scenarios, {"timeout"}},  //
      {"escort", scenarios, {"escort-lost"}},
      {"frobnicate", commands, {}},  // nothing near
      {"x", scenarios, {}},
  };
  for (const Case& c : cases) {
    // Compares the whole list, so a further suggestion would fail as much as a missing one.
    EXPECT_EQ(NearestNames(c.typed, c.names), c.nearest) << c.typed;
  }
  // The result is ready to be appended to an error message, hence the leading semicolon; it is
  // empty when nothing is near.
  EXPECT_EQ(DidYouMean("swep", commands), "; did you mean 'sweep'?");
  EXPECT_EQ(DidYouMean("shop", commands), "; did you mean 'show'?");
  EXPECT_EQ(DidYouMean("zzzzzz", commands), "");
}

// The entry of a module holds a function that returns its header, so the test headers are
// functions too. The static local keeps the returned reference valid.
const MissionDefinition& Header11() {
  static const MissionDefinition header{.id = 3, .missionLabel_en = "MISSION 1-1"};
  return header;
}
const MissionDefinition& Header33() {
  static const MissionDefinition header{.id = 22, .missionLabel_en = "MISSION 3-3(Sub Mission)"};
  return header;
}
// Shares the label of Header11 but has the id 4, so the label is ambiguous and the id is not.
const MissionDefinition& HeaderCopy() {
  static const MissionDefinition header{.id = 4, .missionLabel_en = "MISSION 1-1"};
  return header;
}

TEST(CommandNames, FindsMissionsAsDesignersNameThem) {
  const std::vector<MissionModuleEntry> tree = {
      {"Mission/Mission/Mission0003", &Header11},
      {"Mission/Mission/backup/Mission0022", &Header33},
  };
  // The last spelling shows that spaces around the name and repeated spaces inside it do not
  // matter.
  for (const char* name :
       {"Mission/Mission/Mission0003", "Mission0003", "mission0003", "MISSION_0003", "mission_0003",
        "1-1", "MISSION 1-1", "mission 1-1", " MISSION  1-1 "}) {
    std::string error;
    const MissionModuleEntry* found = FindMission(name, error, tree);
    ASSERT_NE(found, nullptr) << name << ": " << error;
    EXPECT_EQ(found->path, "Mission/Mission/Mission0003") << name;
  }
  // The label is found in full, without the part in parentheses, or by its number alone.
  for (const char* name : {"3-3", "MISSION 3-3", "MISSION 3-3(Sub Mission)", "MISSION_0022"}) {
    std::string error;
    const MissionModuleEntry* found = FindMission(name, error, tree);
    ASSERT_NE(found, nullptr) << name << ": " << error;
    EXPECT_EQ(found->path, "Mission/Mission/backup/Mission0022") << name;
  }
  std::string error;
  EXPECT_EQ(FindMission("Mision0003", error, tree), nullptr);
  EXPECT_EQ(error,
            "unknown module 'Mision0003'; did you mean 'Mission0003'? (sortie list names every "
            "mission)");
  // The suggestion takes the short form of the label, like the name that was typed, and not the
  // module's name.
  EXPECT_EQ(FindMission("1-2", error, tree), nullptr);
  EXPECT_NE(error.find("did you mean '1-1'"), std::string::npos) << error;
}

TEST(CommandNames, AnAmbiguousNameListsItsCandidates) {
  const std::vector<MissionModuleEntry> tree = {
      {"Mission/Mission/Mission0003", &Header11},
      {"Mission/Mission/backup/Mission0003", &HeaderCopy},
  };
  std::string error;
  // Both modules have the bare name Mission0003, and the message lists each with its path and id
  // so that the user can choose.
  EXPECT_EQ(FindMission("mission0003", error, tree), nullptr);
  EXPECT_EQ(error,
            "the name 'mission0003' is ambiguous: it names Mission/Mission/Mission0003 "
            "(MISSION_0003) and Mission/Mission/backup/Mission0003 (MISSION_0004); give its path");
  // The label alone is ambiguous too, since both headers carry MISSION 1-1.
  EXPECT_EQ(FindMission("1-1", error, tree), nullptr);
  EXPECT_NE(error.find("ambiguous"), std::string::npos);
  // The path, or a surer way of naming, still names one.
  EXPECT_NE(FindMission("Mission/Mission/backup/Mission0003", error, tree), nullptr);
  // The id comes from the header: MISSION_0004 finds the module whose bare name is Mission0003,
  // because its header declares 4.
  EXPECT_EQ(FindMission("MISSION_0004", error, tree)->path, "Mission/Mission/backup/Mission0003");
}

}  // namespace
}  // namespace sortie
