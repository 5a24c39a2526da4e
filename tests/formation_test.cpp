// Formations and formation sets: every table is 21 slots on the three-by-seven grid with slot 0
// and slot 17 in their rows, the concentrated-fire variants turn in towards the centre line,
// slots are placed with the fleet's heading, and sets are read up to their first
// FORMATION_NONE with every entry resolving to a table.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "Resoruces/Script/Formation/FormationModules.h"
#include "Resoruces/Script/define.h"
#include "data/definition_text.h"
#include "data/field_json.h"
#include "host/define_names.h"

namespace sortie {
namespace {

// Looks the table up by id and parses it. It throws on a missing or malformed table because
// gtest's ASSERT macros cannot be used in a function that returns a value; gtest reports the
// escaping exception as a failure of the calling test.
FormationSlots Slots(int id) {
  const FormationEntry* entry = FindFormation(script::Formation(), id);
  if (!entry) throw std::runtime_error("no table for formation " + std::to_string(id));
  std::string error;
  const std::optional<FormationSlots> slots = ReadFormationTable(entry->table, error);
  if (!slots) throw std::runtime_error(error);
  return *slots;
}

std::string NameOf(int id) {
  return std::string(ValueName(Family::Formation, id));
}

// Collects the ids in a multiset, so that two tables with the same id show up as a count of 2
// instead of merging. FORMATION_NONE is the one member of the family that must have no table, and
// it is left out of the named total.
TEST(Formation, EveryFormationOfDefineHasOneTable) {
  std::multiset<int> ids;
  for (const FormationEntry& entry : script::Formation().formations)
    ids.insert(entry.id);
  std::size_t named = 0;
  for (const NamedValue& formation : FamilyMembers(Family::Formation)) {
    if (formation.value == FORMATION_NONE) {
      EXPECT_EQ(ids.count(formation.value), 0u);
      continue;
    }
    ++named;
    EXPECT_EQ(ids.count(formation.value), 1u) << formation.name;
  }
  EXPECT_EQ(named, 26u);
  // Each named formation was found once above, so equal totals leave no room for a table whose id
  // is not in the family.
  EXPECT_EQ(ids.size(), named);
}

// The rows of the grid: slots 1 to 6 and 17, slots 7 to 13, slot 0 with 14 to 16 and 18 to 20.
const std::vector<std::vector<std::size_t>> kRows = {
    {1, 2, 3, 4, 5, 6, 17},
    {7, 8, 9, 10, 11, 12, 13},
    {0, 14, 15, 16, 18, 19, 20},
};
// The expected x of each slot, indexed by slot number. Slots 1 to 6 run from -20 to 30, and slot
// 17 fills the -30 that their row lacks. Slots 14, 15 and 16 stand at -30, -20 and -10, slot 0
// fills the 0, and slots 18 to 20 go on from 10 to 30.
const double kColumn[21] = {0,  -20, -10, 0,   10,  20,  30,  -30, -20, -10, 0,
                            10, 20,  30,  -30, -20, -10, -30, 10,  20,  30};

TEST(Formation, EveryTableIsTwentyOneSlotsOnTheGridAheadOfTheFleet) {
  for (const FormationEntry& entry : script::Formation().formations) {
    SCOPED_TRACE(NameOf(entry.id));
    const FormationSlots slots = Slots(entry.id);
    for (std::size_t k = 0; k < slots.size(); ++k) {
      EXPECT_EQ(slots[k].y, 0.0) << k;
      EXPECT_LT(slots[k].z, 0.0) << k;
      // FORMATION_A2 and FORMATION_A3 keep their right-hand columns up to 1 unit off.
      EXPECT_NEAR(slots[k].x, kColumn[k], 1.0) << k;
    }
    for (const std::vector<std::size_t>& row : kRows) {
      // Each row is measured against its first listed slot. The tolerance lets through the uneven
      // depths of FORMATION_A2, where slots 11 and 12 share a row at -17.0 and -17.1; the 0.01
      // above that 0.1 absorbs floating-point rounding.
      for (std::size_t k : row)
        EXPECT_NEAR(slots[k].z, slots[row[0]].z, 0.11) << "slot " << k;
    }
    // Three rows at different depths.
    const std::set<double> depths{slots[1].z, slots[7].z, slots[0].z};
    // A set drops equal values, so a size of 3 means that the rows differ in depth. Their order is
    // left open: slot 1 is further ahead than slot 0 in FORMATION_A1 (-15.2 against -1.2) but
    // nearer in FORMATION_A3 (-8.0 against -16.0).
    EXPECT_EQ(depths.size(), 3u);
  }
}

TEST(Formation, SlotZeroAndSlotSeventeenSitInTheirRows) {
  // Each slot is written as x, y, z and turn. Slot 17 is paired with slot 1 and slot 0 with slot
  // 14, its neighbours in the same row, so each pair must share its z.
  const struct {
    int id;
    FormationSlot slot0, slot17, slot1, slot14;
  } cases[] = {
      {FORMATION_A1, {0, 0, -1.2, 0}, {-30, 0, -15.2, 0}, {-20, 0, -15.2, 0}, {-30, 0, -1.2, 0}},
      {FORMATION_A2, {0, 0, -1.0, 0}, {-30, 0, -9.0, 0}, {-20, 0, -9.0, 0}, {-30, 0, -1.0, 0}},
      {FORMATION_A3, {0, 0, -16.0, 0}, {-30, 0, -8.0, 0}, {-20, 0, -8.0, 0}, {-30, 0, -16.0, 0}},
      {FORMATION_A4,
       {0, 0, -1.2, 0},
       {-30, 0, -15.2, -30},
       {-20, 0, -15.2, -20},
       {-30, 0, -1.2, -30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(NameOf(c.id));
    const FormationSlots slots = Slots(c.id);
    EXPECT_EQ(slots[0], c.slot0);
    EXPECT_EQ(slots[17], c.slot17);
    EXPECT_EQ(slots[1], c.slot1);
    EXPECT_EQ(slots[14], c.slot14);
  }
  // The uneven right-hand positions are used exactly as listed.
  EXPECT_EQ(Slots(FORMATION_A2)[11], (FormationSlot{9.5, 0, -17.0, 0}));
  EXPECT_EQ(Slots(FORMATION_A2)[12], (FormationSlot{19.5, 0, -17.1, 0}));
  EXPECT_EQ(Slots(FORMATION_A2)[13], (FormationSlot{30.1, 0, -17.1, 0}));
  EXPECT_EQ(Slots(FORMATION_A3)[20], (FormationSlot{29.0, 0, -16.0, 0}));
}

TEST(Formation, DigitFourIsTheDigitOneLayoutWithEveryShipTurnedByItsOffset) {
  const struct {
    int concentrated;
    int plain;  // the layout it turns, where the module has one
  } cases[] = {
      {FORMATION_A4, FORMATION_A1},
      {FORMATION_B4, FORMATION_B1},
      {FORMATION_C4, FORMATION_C1},
      {FORMATION_Z4, FORMATION_Z1},
      {FORMATION_H4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(NameOf(c.concentrated));
    const FormationSlots turned = Slots(c.concentrated);
    for (std::size_t k = 0; k < turned.size(); ++k) {
      // The turn in degrees is the same number as the sideways offset in grid units: a ship at x =
      // -30 turns by -30, and one on the centre line does not turn.
      EXPECT_EQ(turned[k].turn, turned[k].x) << k;
      // A zero here means there is no layout to compare with, so FORMATION_H4 is held to the turn
      // rule alone.
      if (c.plain) {
        const FormationSlot plain = Slots(c.plain)[k];
        EXPECT_EQ(plain.turn, 0.0);
        EXPECT_EQ((FormationSlot{plain.x, plain.y, plain.z, turned[k].turn}), turned[k]);
      }
    }
  }

  // Turned so, each flank ship's line of fire crosses the centre line 52 to 57 units ahead of
  // its own row: the bow turns towards negative x for a positive angle.
  const FormationSlots slots = Slots(FORMATION_A4);
  // Slot 10 is left out of this row because it stands on the centre line with no turn: dx would be
  // 0 and the division below would have no meaning.
  const struct {
    std::size_t slot;
    double ahead;
  } lines[] = {{7, 51.96}, {8, 54.95}, {9, 56.71}, {11, 56.71}, {12, 54.95}, {13, 51.96}};
  for (const auto& line : lines) {
    // With the fleet at the origin, heading 0 and scale 1, the placement is the slot's own offset
    // and turn. For slot 7, x = -30 and the heading is -30, so dx = 0.5, t = 30 / 0.5 = 60, and
    // the crossing lies 60 * cos(30 degrees) = 51.96 ahead.
    const SlotPlacement placed = PlaceSlot(slots[line.slot], 0, 0, 0, 0, 1.0);
    const double angle = placed.heading * std::numbers::pi / 180.0;
    const double dx = -std::sin(angle), dz = -std::cos(angle);  // the bow's direction
    const double t = -placed.x / dx;                            // run to x = 0
    // A ship turned outwards would meet the centre line behind itself, which gives a negative t,
    // so the sign proves that the turn goes inwards.
    EXPECT_GT(t, 0.0);
    EXPECT_NEAR(-(dz * t), line.ahead, 0.01) << line.slot;
  }
}

TEST(Formation, SlotsArePlacedWithTheFleetsHeading) {
  const FormationSlot ahead{0, 0, -10, 0};
  const FormationSlot right{10, 0, -10, 15};
  // Facing negative z, the slots keep their offsets, scaled.
  SlotPlacement placed = PlaceSlot(right, 100, 5, 200, 0, 40.0);
  // The scale applies to the slot's offset and not to the fleet's position: x = 100 + 10 * 40 =
  // 500 and z = 200 - 10 * 40 = -200. The slot's y is 0, so the fleet's 5 remains.
  EXPECT_NEAR(placed.x, 500, 1e-9);
  EXPECT_NEAR(placed.y, 5, 1e-9);
  EXPECT_NEAR(placed.z, -200, 1e-9);
  EXPECT_EQ(placed.heading, 15);
  // Turned 90 degrees to the left the fleet faces negative x: ahead is negative x and the
  // right-hand side is negative z.
  placed = PlaceSlot(ahead, 0, 0, 0, 90, 1.0);
  EXPECT_NEAR(placed.x, -10, 1e-9);
  EXPECT_NEAR(placed.z, 0, 1e-9);
  placed = PlaceSlot(right, 0, 0, 0, 90, 1.0);
  EXPECT_NEAR(placed.x, -10, 1e-9);
  EXPECT_NEAR(placed.z, -10, 1e-9);
  // The slot's own turn is added to the fleet's heading: 90 + 15.
  EXPECT_EQ(placed.heading, 105);
  // The angle is the project's own arithmetic: quarter turns are exact (the math library's
  // cos(pi / 2) is not 0), and every other heading is within 1e-10 of sin and cos.
  for (const double heading : {90.0, 180.0, 270.0, -90.0, 450.0}) {
    placed = PlaceSlot(ahead, 0, 0, 0, heading, 1.0);
    const double turns = heading / 90.0;
    // The remainder keeps the sign of the dividend in C++, so 4 is added before the second
    // remainder. A heading of -90 gives -1, then 3, the same quarter as 270; 450 gives 5, then 1,
    // the same as 90.
    const int quarter = (static_cast<int>(turns) % 4 + 4) % 4;
    // Compared exactly, without a tolerance, since a quarter turn must leave no rounding residue.
    // A negative zero still passes, because it compares equal to 0.0.
    EXPECT_EQ(placed.x, (quarter == 1 ? -10.0 : quarter == 3 ? 10.0 : 0.0)) << heading;
    EXPECT_EQ(placed.z, (quarter == 0 ? -10.0 : quarter == 2 ? 10.0 : 0.0)) << heading;
  }
  // The slot is 10 units out, so an error of 1e-10 in the sine or cosine becomes 1e-9 in the
  // position, which is the tolerance used here.
  for (const double heading : {1.0, 15.0, 30.0, 45.0, 137.5, 222.0, 359.0, -60.0}) {
    placed = PlaceSlot(ahead, 0, 0, 0, heading, 1.0);
    const double angle = heading * std::numbers::pi / 180.0;
    EXPECT_NEAR(placed.x, -10 * std::sin(angle), 1e-9) << heading;
    EXPECT_NEAR(placed.z, -10 * std::cos(angle), 1e-9) << heading;
  }
}

TEST(FormationTable, TableThatIsNotTwentyOneRowsOfFourIsRefused) {
  // A copy, so that cutting rows and numbers below does not touch the table the other tests read.
  FormationTable table = script::Formation().formations[0].table;
  std::string error;
  // The untouched table must be accepted first; otherwise the refusals below would not show that
  // the cuts caused them.
  ASSERT_TRUE(ReadFormationTable(table, error));
  FormationTable shortTable = table;
  shortTable.pop_back();
  EXPECT_FALSE(ReadFormationTable(shortTable, error));
  EXPECT_NE(error.find("20 slot rows"), std::string::npos) << error;
  // This table still has all 21 rows, as the row was removed from a separate copy. What is wrong
  // now is one row of three numbers, and the message must name it by its slot number.
  table[17].pop_back();
  EXPECT_FALSE(ReadFormationTable(table, error));
  EXPECT_NE(error.find("slot 17"), std::string::npos) << error;
}

TEST(FormationSet, ShippedSetsReadUpToTheirFirstNoneAndResolve) {
  const struct {
    const char* name;
    std::vector<int> formations;
  } cases[] = {
      {"MISSION_FORMATION_SET_A", {FORMATION_A1, FORMATION_B1, FORMATION_C1}},
      {"MISSION_FORMATION_SET_B",
       {FORMATION_A1, FORMATION_B1, FORMATION_C1, FORMATION_A4, FORMATION_B4, FORMATION_C4}},
      {"MISSION_FORMATION_SET_C",
       {FORMATION_B1, FORMATION_B4, FORMATION_D1, FORMATION_E1, FORMATION_J1, FORMATION_J3}},
      {"MISSION_FORMATION_SET_D",
       {FORMATION_B1, FORMATION_B4, FORMATION_C1, FORMATION_C4, FORMATION_G2, FORMATION_G1}},
      {"MISSION_FORMATION_SET_E",
       {FORMATION_B1, FORMATION_B4, FORMATION_G1, FORMATION_G2, FORMATION_H3, FORMATION_H4}},
      {"MISSION_FORMATION_SET_F",
       {FORMATION_B1, FORMATION_B4, FORMATION_C1, FORMATION_C4, FORMATION_G2, FORMATION_G1,
        FORMATION_J1, FORMATION_J3, FORMATION_J5}},
      {"MISSION_FORMATION_SET_G",
       {FORMATION_B1, FORMATION_B4, FORMATION_G1, FORMATION_G2, FORMATION_H3, FORMATION_H4,
        FORMATION_J1, FORMATION_J3, FORMATION_J5}},
      {"MISSION_FORMATION_SET_H",
       {FORMATION_B1, FORMATION_B4, FORMATION_C1, FORMATION_C4, FORMATION_D1, FORMATION_F1,
        FORMATION_F2, FORMATION_G1, FORMATION_G2, FORMATION_H2, FORMATION_J1, FORMATION_J3,
        FORMATION_J5}},
      {"MISSION_FORMATION_SET_X", {FORMATION_Z1, FORMATION_Z2, FORMATION_Z3}},
      {"MISSION_FORMATION_SET_Y", {FORMATION_Z1, FORMATION_Z2, FORMATION_Z3}},
      {"MISSION_FORMATION_SET_Z",
       {FORMATION_Z1, FORMATION_Z2, FORMATION_Z3, FORMATION_Z4, FORMATION_Z5, FORMATION_Z6}},
  };
  const FormationSetModule& sets = script::FormationSet();
  // Ties the list above to the module: a set added to the module without a case here fails the
  // test. The test stops at once, before any lookup.
  ASSERT_EQ(FormationSets(sets).size(), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int>* entries = FindFormationSet(sets, c.name);
    ASSERT_NE(entries, nullptr);
    // The raw list has a fixed length, whatever number of formations it offers. Set A yields three
    // ids because reading ends at its first FORMATION_NONE, not because its list is shorter.
    EXPECT_EQ(entries->size(), kFormationSetEntries);
    std::string error;
    const auto chosen = ReadFormationSet(*entries, script::Formation(), error);
    ASSERT_TRUE(chosen) << error;
    std::vector<int> ids;
    // The reader returns pointers to the module's entries, so their ids are gathered to compare
    // both content and order with the expected list.
    for (const FormationEntry* entry : *chosen)
      ids.push_back(entry->id);
    EXPECT_EQ(ids, c.formations);
  }
  EXPECT_EQ(FindFormationSet(sets, "MISSION_FORMATION_SET_Q"), nullptr);
}

TEST(FormationSet, ReaderStopsAtTheFirstNoneAndRefusesAnEntryWithoutATable) {
  // A small formation module of two tables.
  const FormationTable table = script::Formation().formations[0].table;
  // Both ids share one table, because the reader is tested here on finding entries by id and not
  // on their layout.
  const FormationModule two{{{FORMATION_A1, table}, {FORMATION_B1, table}}};
  const struct {
    const char* what;
    std::vector<int> entries;
    // An empty vector and no value differ: the first is a set that reads well and offers nothing,
    // the second is a set that is refused.
    std::optional<std::vector<int>> read;  // none: refused
    const char* error = "";
  } cases[] = {
      {"empty", {}, std::vector<int>{}},
      {"none first", {FORMATION_NONE, FORMATION_A1}, std::vector<int>{}},
      {"up to the first none",
       {FORMATION_B1, FORMATION_NONE, FORMATION_A1},
       std::vector<int>{FORMATION_B1}},
      {"without a none",
       {FORMATION_A1, FORMATION_B1},
       std::vector<int>{FORMATION_A1, FORMATION_B1}},
      {"a formation the module lacks",
       {FORMATION_A1, FORMATION_C1, FORMATION_NONE},
       std::nullopt,
       "entry 1"},
      {"a number that is no formation", {77}, std::nullopt, "entry 0"},
      {"an unknown entry after the first none is not read",
       {FORMATION_A1, FORMATION_NONE, 77},
       std::vector<int>{FORMATION_A1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto chosen = ReadFormationSet(c.entries, two, error);
    // Has to stop the case on a mismatch, because the branch below dereferences the expected list
    // whenever the reader returned one.
    ASSERT_EQ(chosen.has_value(), c.read.has_value()) << error;
    if (chosen) {
      std::vector<int> ids;
      for (const FormationEntry* entry : *chosen)
        ids.push_back(entry->id);
      EXPECT_EQ(ids, *c.read);
    } else {
      // Entries are counted from 0 in the message, so FORMATION_C1 in second place is reported as
      // entry 1.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::string error;
  // Every element has a table in the small module, so no entry can be blamed; the message has to
  // give the length instead.
  const std::vector<int> tooLong(33, FORMATION_A1);
  EXPECT_FALSE(ReadFormationSet(tooLong, two, error));
  EXPECT_NE(error.find("33"), std::string::npos) << error;
}

// Takes both modules through field values, JSON text and back into fresh records. The comparison
// is made on the field values, so a field that is lost or altered on the way makes the two sides
// differ.
TEST(Formation, RecordsReloadFromTheirJson) {
  const FieldValue tables = ToFieldValue(script::Formation());
  FormationModule tablesBack;
  ASSERT_TRUE(FromFieldValue(FromJson(ToJson(tables)), tablesBack));
  EXPECT_EQ(ToFieldValue(tablesBack), tables);
  const FieldValue sets = ToFieldValue(script::FormationSet());
  FormationSetModule setsBack;
  ASSERT_TRUE(FromFieldValue(FromJson(ToJson(sets)), setsBack));
  EXPECT_EQ(ToFieldValue(setsBack), sets);
}

TEST(Formation, TextPlanPutsEachSlotOnItsGridPoint) {
  const std::string text = FormationAsText(*FindFormation(script::Formation(), FORMATION_A1));
  // Front row first; slot 17 at the left of the row of slots 1 to 6, slot 0 in the middle of
  // the rear row.
  EXPECT_NE(text.find("z  -15.2    17     1     2     3     4     5     6\n"
                      "  z   -8.2     7     8     9    10    11    12    13\n"
                      "  z   -1.2    14    15    16     0    18    19    20\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("turns"), std::string::npos);  // no ship of A1 is turned

  // One set is filled by hand with a good entry followed by a number without a table. The text
  // must carry the reader's error for entry 1 in place, so that a broken set can still be printed.
  FormationSetModule broken;
  broken.MISSION_FORMATION_SET_A = {FORMATION_A1, 77};
  const std::string sets = FormationSetAsText(broken, &script::Formation());
  EXPECT_NE(sets.find("error: entry 1"), std::string::npos) << sets;
}

}  // namespace
}  // namespace sortie
