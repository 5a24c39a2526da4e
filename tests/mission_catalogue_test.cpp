// The mission catalogue: what the tree lists and in which order, what each player state sees
// and may play, and the faults that stop a catalogue from being built.
#include "host/mission_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Resoruces/Script/define.h"
#include "host/define_names.h"
#include "host/module_tree.h"

namespace sortie {
namespace {

// Checks the catalogue built from the real mission modules, and then the builder's own rules on
// small fixture headers. TreeCatalogue builds the real one once and shares it between tests;
// Header looks a mission up in it. ReadAvailability judges a header against a player's level,
// cleared missions, completion degrees and weekday, and Missing reduces its answer to the unmet
// conditions in order. ReadHeader and ReadPlayTerms give the values after defaults are filled in,
// while the header itself shows what was declared. The fixtures cover ordering, unlisted modules
// and the faults that make Build refuse.
const MissionCatalogue& TreeCatalogue() {
  static const MissionCatalogue catalogue = [] {
    std::vector<std::string> errors;
    std::optional<MissionCatalogue> built = MissionCatalogue::Build(MissionModules(), errors);
    // errors.front() is evaluated only when the expectation fails, which is when there is an error
    // to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    // If Build refused, value() throws. The static then stays uninitialised, so the next test that
    // asks builds again and fails in its turn.
    return built.value();
  }();
  return catalogue;
}

const MissionDefinition& Header(int id) {
  const CatalogueMission* mission = TreeCatalogue().Find(id);
  // Only listed missions can be found, so an id held by an unlisted module alone throws as well.
  if (mission == nullptr) throw std::runtime_error("no listed mission " + MissionIdName(id));
  return *mission->header;
}

// Drops the needed and present values but keeps the order, which the tests compare.
std::vector<Condition> Missing(const Availability& availability) {
  std::vector<Condition> conditions;
  for (const MissingCondition& missing : availability.missing) {
    conditions.push_back(missing.condition);
  }
  return conditions;
}

TEST(MissionCatalogue, ListsEveryMissionIdOnceInSortOrder) {
  std::set<int> expected;
  for (const NamedValue& member : FamilyMembers(Family::MissionId)) {
    // MISSION_NONE is a member of the family but stands for no mission, so no module is expected
    // to declare it.
    if (member.value != MISSION_NONE) expected.insert(member.value);
  }
  // The debug mission comes with a module of its own, which this tree may not hold yet.
  std::string error;
  if (!FindModule(MissionModules(), "Mission/Mission/Mission0000", error)) {
    expected.erase(MISSION_0000);
  }

  const auto missions = TreeCatalogue().Missions();
  // A multiset keeps repeated ids. The set made from it shows which ids are missing or surplus,
  // and the size comparison then shows a repeated one.
  std::multiset<int> listed;
  for (const CatalogueMission& mission : missions)
    listed.insert(mission.header->id);
  EXPECT_EQ(std::set<int>(listed.begin(), listed.end()), expected);
  EXPECT_EQ(listed.size(), expected.size()) << "an id is listed twice";
  // is_sorted accepts equal neighbours, so missions may share a sort order here; how ties are
  // broken is checked with the fixtures below.
  EXPECT_TRUE(std::is_sorted(missions.begin(), missions.end(), [](const auto& a, const auto& b) {
    return a.header->sortOrder < b.header->sortOrder;
  }));
  for (const CatalogueMission& mission : missions) {
    EXPECT_NE(mission.header->sortOrder, INVALID) << mission.module->path;
    EXPECT_NE(mission.header->sortOrder, 9) << mission.module->path;
  }
  // Mission 4-1 keeps its own id, and still follows 3-6.
  EXPECT_EQ(Header(MISSION_0030).showClearMissionID, MISSION_0025);
  EXPECT_EQ(Header(MISSION_0030).playClearMissionID, MISSION_0025);
  EXPECT_EQ(Header(MISSION_0025).missionLabel_en, "MISSION 3-6");
}

// One player state and the whole verdict on it; `missing` must match in order as well as in
// content.
struct AvailabilityCase {
  const char* what;
  int mission;
  int level;
  std::set<int> cleared;
  bool shown;
  bool playable;
  std::vector<Condition> missing;
};

TEST(MissionCatalogue, ShowsAndPlaysByLevelAndClearedMissions) {
  using C = Condition;
  // Only the mission a condition names is looked at, not those before it. 1-7 is shown once 1-3 is
  // cleared and playable once 1-6 is, although no case for it that clears these lists 1-1 too. 3-1
  // has two level limits: at level 2 it is shown but not yet playable, and at level 3 it is both.
  const AvailabilityCase cases[] = {
      {"1-3, nothing cleared",
       MISSION_0005,
       1,
       {},
       false,
       false,
       {C::kShowClearMissionID, C::kPlayClearMissionID}},
      {"1-3 after 1-1", MISSION_0005, 1, {MISSION_0003}, true, false, {C::kPlayClearMissionID}},
      {"1-3 after 1-2", MISSION_0005, 1, {MISSION_0003, MISSION_0004}, true, true, {}},
      {"1-7 after 1-1",
       MISSION_0009,
       1,
       {MISSION_0003},
       false,
       false,
       {C::kShowClearMissionID, C::kPlayClearMissionID}},
      {"1-7 after 1-3", MISSION_0009, 1, {MISSION_0005}, true, false, {C::kPlayClearMissionID}},
      {"1-7 after 1-6", MISSION_0009, 1, {MISSION_0005, MISSION_0008}, true, true, {}},
      {"2-1 at level 1", MISSION_0010, 1, {MISSION_0009}, true, false, {C::kPlayPlayerLv}},
      {"2-1 at level 2", MISSION_0010, 2, {MISSION_0009}, true, true, {}},
      {"3-1 at level 1",
       MISSION_0020,
       1,
       {MISSION_0014},
       false,
       false,
       {C::kShowPlayerLv, C::kPlayPlayerLv}},
      {"3-1 at level 2", MISSION_0020, 2, {MISSION_0014}, true, false, {C::kPlayPlayerLv}},
      {"3-1 at level 3", MISSION_0020, 3, {MISSION_0014}, true, true, {}},
      {"4-1 after 3-6", MISSION_0030, 4, {MISSION_0025}, true, true, {}},
      {"1-1 at level 0", MISSION_0003, 0, {}, false, false, {C::kShowPlayerLv, C::kPlayPlayerLv}},
  };
  for (const AvailabilityCase& c : cases) {
    const Availability availability =
        ReadAvailability(Header(c.mission), PlayerState{.level = c.level, .cleared = c.cleared});
    EXPECT_EQ(availability.shown, c.shown) << c.what;
    EXPECT_EQ(availability.playable, c.playable) << c.what;
    EXPECT_EQ(Missing(availability), c.missing) << c.what;
  }

  // With level 1 and nothing cleared, all four conditions fail: the two for showing come first,
  // then the two for playing, and within each pair the level precedes the mission.
  const Availability early = ReadAvailability(Header(MISSION_0020), PlayerState{.level = 1});
  // The checks below index up to 3, so a shorter list must end the test here.
  ASSERT_EQ(early.missing.size(), 4u);
  EXPECT_EQ(early.missing[0].needed, 2);  // shown at level 2
  EXPECT_EQ(early.missing[0].have, 1);
  EXPECT_EQ(early.missing[1].needed, MISSION_0014);
  EXPECT_EQ(early.missing[2].needed, 3);  // played at level 3
  EXPECT_EQ(early.missing[3].needed, MISSION_0014);
}

TEST(MissionCatalogue, HeaderValuesThatSetMissionsApart) {
  const MissionDefinition& test = Header(MISSION_0002);
  // An empty bonus list stays empty through ReadPlayTerms too, so no default takes its place.
  EXPECT_TRUE(test.missionBonus.empty());
  EXPECT_TRUE(ReadPlayTerms(test).missionBonus.empty());
  EXPECT_EQ(test.missionImagePath, "");

  int subMissionLabels = 0;
  std::vector<int> smallDiffTables;
  int sectorTitles = 0;
  for (const CatalogueMission& mission : TreeCatalogue().Missions()) {
    const MissionDefinition& header = *mission.header;
    // The label alone marks these missions: the flag is FALSE for them as for every other listed
    // mission.
    if (header.missionLabel_jp.ends_with("(サブミッション)")) {
      ++subMissionLabels;
      EXPECT_EQ(header.subMissionFlag, FALSE) << mission.module->path;
    }
    EXPECT_EQ(header.subMissionFlag, FALSE) << mission.module->path;
    // One mission uses the small table and is collected for the check after the loop; all others
    // must have the common one.
    if (header.missionDiffTable == std::vector<int>{0, 1, 2, 3}) {
      smallDiffTables.push_back(header.id);
    } else {
      EXPECT_EQ(header.missionDiffTable, (std::vector<int>{0, 4, 8, 16})) << mission.module->path;
    }
    // The sector titles part the sector's name from the rest with an ideographic space.
    for (const std::string_view sector : {"アビオン宙域", "ヴェルガ宙域"}) {
      if (header.missionTitle_jp.starts_with(sector)) {
        ++sectorTitles;
        // Sizes here are in bytes. The ideographic space takes three bytes in UTF-8, so the three
        // bytes after the sector's name are compared.
        EXPECT_EQ(header.missionTitle_jp.substr(sector.size(), 3), "\u3000")
            << mission.module->path;
      }
    }
    EXPECT_LE(
        std::count(header.missionDescription_jp.begin(), header.missionDescription_jp.end(), '\n'),
        2)
        << mission.module->path << ": more than three lines";
  }
  // The totals also show that the conditions inside the loop matched at all; a changed suffix or
  // sector name would otherwise skip its checks unnoticed.
  EXPECT_EQ(subMissionLabels, 3);
  EXPECT_EQ(smallDiffTables, std::vector<int>{MISSION_0003});
  EXPECT_EQ(sectorTitles, 8);

  EXPECT_EQ(ReadHeader(Header(MISSION_0010)).comingSoonFlag, TRUE);
  EXPECT_EQ(ReadHeader(Header(MISSION_0030)).comingSoonFlag, TRUE);
  EXPECT_EQ(Header(MISSION_0010).missionDescription_en, Header(MISSION_0010).missionTitle_en);
  EXPECT_EQ(ReadPlayTerms(Header(MISSION_0003)).playerFleetShipNum, 3);
  // This header gives no fleet size of its own to the reader's result, so the host's default comes
  // out, where MISSION_0003 above gets its own 3.
  EXPECT_EQ(ReadPlayTerms(Header(MISSION_0004)).playerFleetShipNum,
            kHeaderDefaults.playerFleetShipNum);
}

TEST(MissionCatalogue, UndeclaredFieldsReadAsTheHostDefaults) {
  // A default-made header declares nothing, so each value read from it must be the host's default.
  const HeaderReading undeclared = ReadHeader(MissionDefinition{});
  EXPECT_EQ(undeclared.comingSoonFlag, kHeaderDefaults.comingSoonFlag);
  EXPECT_EQ(undeclared.homePositionSettingFlag, kHeaderDefaults.homePositionSettingFlag);
  EXPECT_EQ(undeclared.playerFleetShipNum, kHeaderDefaults.playerFleetShipNum);
  EXPECT_EQ(undeclared.playClearMissionRank, kHeaderDefaults.playClearMissionRank);
  EXPECT_EQ(undeclared.playWeek, kHeaderDefaults.playWeek);
  EXPECT_EQ(undeclared.missionTorpedoMixRate, kHeaderDefaults.missionTorpedoMixRate);
  EXPECT_EQ(undeclared.missionAttackValRate, kHeaderDefaults.missionAttackValRate);

  // Declared values, each unlike its default, win.
  const HeaderReading declared = ReadHeader({.comingSoonFlag = TRUE,
                                             .homePositionSettingFlag = FALSE,
                                             .playerFleetShipNum = 3,
                                             .playClearMissionRank = 4,
                                             .playWeek = 5,
                                             .missionTorpedoMixRate = 0.6,
                                             .missionAttackValRate = 2.5});
  EXPECT_EQ(declared.comingSoonFlag, TRUE);
  EXPECT_EQ(declared.homePositionSettingFlag, FALSE);
  EXPECT_EQ(declared.playerFleetShipNum, 3);
  EXPECT_EQ(declared.playClearMissionRank, 4);
  EXPECT_EQ(declared.playWeek, 5);
  // Exact comparison is right here: the value is handed through and not computed with.
  EXPECT_EQ(declared.missionTorpedoMixRate, 0.6);
  EXPECT_EQ(declared.missionAttackValRate, 2.5);
}

TEST(MissionCatalogue, RankAndWeekdayConditionsWhereDeclared) {
  // Names no condition for being shown, so the mission is visible whatever the player has done;
  // only playing it is restricted.
  const MissionDefinition weekly{.id = MISSION_0011,
                                 .playClearMissionID = MISSION_0010,
                                 .playClearMissionRank = 2,
                                 .playWeek = 3};
  using C = Condition;
  {
    // A mission in `cleared` satisfies playClearMissionID but brings no completion degree, so the
    // rank condition sees 0 against the 2 needed. The weekday is left at -1, which matches no
    // declared day.
    const Availability a = ReadAvailability(weekly, PlayerState{.cleared = {MISSION_0010}});
    EXPECT_TRUE(a.shown);
    EXPECT_FALSE(a.playable);
    ASSERT_EQ(Missing(a), (std::vector<C>{C::kPlayClearMissionRank, C::kPlayWeek}));
    EXPECT_EQ(a.missing[0].mission, MISSION_0010);
    EXPECT_EQ(a.missing[0].needed, 2);
    EXPECT_EQ(a.missing[0].have, 0);
    EXPECT_EQ(a.missing[1].needed, 3);
    EXPECT_EQ(a.missing[1].have, -1);  // weekday not known
  }
  // A completion degree above 0 counts as cleared.
  const PlayerState ranked{.completion = {{MISSION_0010, 2}}, .weekday = 4};
  // Degree 2 does two things: it counts the mission as cleared and just meets the needed rank of
  // 2. What remains is the weekday, 4 instead of 3.
  EXPECT_EQ(Missing(ReadAvailability(weekly, ranked)), std::vector<C>{C::kPlayWeek});
  PlayerState onTheDay = ranked;
  onTheDay.weekday = 3;
  EXPECT_TRUE(ReadAvailability(weekly, onTheDay).playable);

  // With no mission to have cleared there is no degree to measure; INVALID is every day.
  const MissionDefinition open{
      .playClearMissionID = MISSION_NONE, .playClearMissionRank = 0, .playWeek = INVALID};
  EXPECT_TRUE(ReadAvailability(open, PlayerState{}).playable);
  // A rank of 3 is declared but no mission to measure it on, so the rank condition must not apply.
  const MissionDefinition rankedOpen{.playClearMissionID = MISSION_NONE, .playClearMissionRank = 3};
  EXPECT_TRUE(ReadAvailability(rankedOpen, PlayerState{}).playable);
}

// Fixture modules.
const MissionDefinition& Late() {
  // The module entries hold functions that return references, so each fixture header is static and
  // outlives the catalogue built from it.
  static const MissionDefinition header{.id = 5, .sortOrder = 2};
  return header;
}
// Shares sort order 1 with EarlyA but has the lower id, 6 against 7. Ordering ties by id would
// therefore put it first, and ordering by path puts it second. It also depends on a mission that
// sorts after it, which is allowed.
const MissionDefinition& EarlyB() {
  static const MissionDefinition header{.id = 6, .sortOrder = 1, .showClearMissionID = 5};
  return header;
}
const MissionDefinition& EarlyA() {
  static const MissionDefinition header{.id = 7, .sortOrder = 1, .playClearMissionID = 6};
  return header;
}
// Has the id of Late and no valid sort order; both are acceptable only because its entry is marked
// as not listed.
const MissionDefinition& Template() {
  static const MissionDefinition header{.id = 5, .sortOrder = INVALID};
  return header;
}
// Differs from Late in its sort order, so the repeated id is its only fault.
const MissionDefinition& SameIdAsLate() {
  static const MissionDefinition header{.id = 5, .sortOrder = 3};
  return header;
}
const MissionDefinition& Dangling() {
  static const MissionDefinition header{.id = 8, .sortOrder = 4, .playClearMissionID = 42};
  return header;
}
// Names mission 0, which is an ordinary id here and not a way to say "no mission", so it has to be
// declared by a listed module.
const MissionDefinition& FollowsTemplateOnly() {
  static const MissionDefinition header{.id = 9, .sortOrder = 5, .showClearMissionID = 0};
  return header;
}
// Two faults in one header: 4 stands twice in the table, and 7 is one past the last weekday. Both
// must be reported.
const MissionDefinition& BadTables() {
  static const MissionDefinition header{
      .id = 10, .sortOrder = 6, .missionDiffTable = {0, 4, 4, 8}, .playWeek = 7};
  return header;
}

TEST(MissionCatalogue, OrdersBySortOrderThenPathAndLeavesUnlistedModulesOut) {
  // The entries stand in neither path nor sort order, so the result cannot come from the order
  // given. The last member of the Template entry, false, marks it as unlisted.
  const MissionModuleEntry modules[] = {
      {"Fixture/Late", &Late},
      {"Fixture/Template", &Template, nullptr, false},
      {"Fixture/EarlyB", &EarlyB},
      {"Fixture/EarlyA", &EarlyA},
  };
  std::vector<std::string> errors;
  const auto catalogue = MissionCatalogue::Build(modules, errors);
  ASSERT_TRUE(catalogue) << errors.front();
  std::vector<std::string_view> order;
  for (const CatalogueMission& mission : catalogue->Missions()) {
    order.push_back(mission.module->path);
  }
  EXPECT_EQ(order,
            (std::vector<std::string_view>{"Fixture/EarlyA", "Fixture/EarlyB", "Fixture/Late"}));
  // Late and Template both have id 5, and the lookup must give the listed one.
  EXPECT_EQ(catalogue->Find(5)->module->path, "Fixture/Late");
}

TEST(MissionCatalogue, RejectsDuplicateIdsAndConditionsOnMissingMissions) {
  const MissionModuleEntry modules[] = {
      {"Fixture/Late", &Late},
      {"Fixture/Template", &Template, nullptr, false},
      {"Fixture/SameIdAsLate", &SameIdAsLate},
      {"Fixture/Dangling", &Dangling},
      {"Fixture/FollowsTemplateOnly", &FollowsTemplateOnly},
      {"Fixture/BadTables", &BadTables},
  };
  std::vector<std::string> errors;
  // Build does not stop at the first fault: one call collects all five, and the order of the lines
  // is compared too.
  EXPECT_FALSE(MissionCatalogue::Build(modules, errors));
  const std::vector<std::string> expected = {
      "mission id MISSION_0005 is declared by both Fixture/Late and Fixture/SameIdAsLate",
      "Fixture/Dangling: playClearMissionID names MISSION_0042, which no listed mission declares",
      "Fixture/FollowsTemplateOnly: showClearMissionID names MISSION_0000, which no listed "
      "mission declares",
      "Fixture/BadTables: playWeek 7 is no day of the week (0 Sunday to 6 Saturday, or INVALID)",
      "Fixture/BadTables: missionDiffTable is not strictly ascending",
  };
  EXPECT_EQ(errors, expected);
}

}  // namespace
}  // namespace sortie
