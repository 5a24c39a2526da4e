// sortie check: the shipped data has no findings, and a copy with one kind of broken module
// yields exactly the findings that name that module and field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "Resoruces/Script/define.h"
#include "data/check.h"
#include "data/export.h"
#include "data/export_check.h"
#include "host/module_tree.h"

namespace sortie {
namespace {

// Puts each finding on a line of its own behind a newline, so that the text can be appended to a
// gtest message. An empty list gives an empty string.
std::string Dump(const std::vector<Finding>& findings) {
  std::string text;
  for (const Finding& finding : findings)
    text += "\n  " + finding.module + "  " + finding.field + "  " + finding.message;
  return text;
}

// The record of a module by its bare name ("Mission0003", "SHIP0001", "TitleUI").
template <class Records>
auto& In(Records& records, std::string_view name) {
  // The result refers into the vector itself, so a case can edit a record in place. A later
  // push_back to the same vector may move the records and leave that reference dangling, which is
  // why the cases below copy a record by value before they append it.
  for (auto& entry : records) {
    // The first match wins. Two modules in different folders can share a bare name, as
    // Ship/Extra/SHIP0001 and Ship/R_Ship/SHIP0001 do in one of the cases.
    if (BareName(entry.module) == name) return entry;
  }
  // A name that matches nothing throws, so a mistyped module name stops the test instead of
  // leaving the data unbroken.
  throw std::invalid_argument("no module " + std::string(name));
}
// Takes a module out of its registry, so that a case can look at what still refers to it.
template <class Records>
void Erase(Records& records, std::string_view name) {
  // Removes every record with this bare name. Unlike In, it does nothing when there is none, and a
  // mistyped name then shows only as the case's expected findings going missing.
  std::erase_if(records, [name](const auto& entry) { return BareName(entry.module) == name; });
}

// The baseline for the cases below: their exact counts hold only while the shipped data itself
// yields no findings.
TEST(Check, ShippedDataHasNoFindings) {
  const DefinitionData data = ShippedDefinitionData();
  // The last five numbers add 18 modules to the sizes of the mission and ship registries. The sum
  // has to follow when a module of the other kinds is added or removed. It also keeps the empty
  // list of findings from being reached with fewer modules than the game has.
  EXPECT_EQ(data.ModuleCount(), MissionModules().size() + ShipModules().size() + 5 + 2 + 2 + 8 + 1);
  const std::vector<Finding> findings = CheckDefinitions(data);
  EXPECT_TRUE(findings.empty()) << Dump(findings);
}

// One finding that a case must produce. Module and field are compared whole and the message by a
// fragment, so the wording around the fragment may change without touching the table.
struct Expected {
  std::string module;
  // Empty for a finding on the module as a whole, such as a ship defined twice or a missing advert
  // module.
  std::string field;
  std::string fragment;  // a part of the message
};

// One row of the table: the name is shown on failure, breakData edits freshly loaded data, and
// expected lists the findings that must result.
struct BrokenCase {
  std::string name;
  std::function<void(DefinitionData&)> breakData;
  // Must be complete, since the number of findings is compared too. An empty list says that the
  // edit is allowed and yields nothing.
  std::vector<Expected> expected;
};

// Both prefixes have to stay above kBrokenCases: variables of one source file that are initialized
// at run time are set up in the order of their definitions, and the table reads these strings
// while it is being built.
const std::string kM = "Mission/Mission/";
const std::string kB = "Mission/Mission/backup/";

// The edits are chosen so that nothing but the listed findings follows from them. Where a copied
// module would trip a second check, the case also adjusts the copy.
const BrokenCase kBrokenCases[] = {
    // Mission ids.
    {"mission declares another module's id",
     [](DefinitionData& d) { In(d.missions, "Mission0030").header.id = MISSION_0025; },
     {{kB + "Mission0030", "id", "is MISSION_0025, but the module's number is 30"},
      {kB + "Mission0030", "id", "MISSION_0025 is also the id of " + kB + "Mission0025"}}},
    {"mission id MISSION_NONE",
     [](DefinitionData& d) {
       MissionRecord extra = In(d.missions, "Mission0003");
       // The name ends in no number, so the id cannot also be reported as differing from the
       // module's number.
       extra.module = "Mission/Mission/MissionExtra";
       extra.header.id = MISSION_NONE;
       d.missions.push_back(extra);
     },
     {{"Mission/Mission/MissionExtra", "id", "MISSION_NONE, which names no mission"}}},
    {"unlisted template may share an id",
     [](DefinitionData& d) {
       // The copy keeps the id MISSION_0003, which would be a duplicate if the template were
       // listed.
       MissionRecord templ = In(d.missions, "Mission0003");
       templ.module = "Mission/Mission/MissionTemplate";
       // This flag alone makes the shared id acceptable; the expected list is empty.
       templ.listed = false;
       d.missions.push_back(templ);
     },
     {}},
    // Fields of missions.
    {"missions on a field without a module",
     [](DefinitionData& d) { Erase(d.fields, "FIELD0004"); },
     {{kB + "Mission0013", "fieldID", "names FIELD_ID_0004, which no field module defines"},
      {kB + "Mission0014", "fieldID", "names FIELD_ID_0004"},
      {"define", "FIELD_ID_0004", "no module of the registry defines it"}}},
    {"field and game-object modules missing from their registries, used or not",
     [](DefinitionData& d) {
       // No mission is reported here, unlike in the FIELD0004 case, where Mission0013 and
       // Mission0014 lose their field. The finding on define therefore does not depend on the
       // field being used.
       Erase(d.fields, "FIELD0002");
       // Likewise no field is reported for OBJ0002, whereas removing OBJ0001 further down affects
       // five fields.
       Erase(d.objects, "OBJ0002");
     },
     {{"define", "FIELD_ID_0002", "names a field, but no module of the registry defines it"},
      {"define", "GAME_OBJECT_ID_0002", "names a game object, but no module of the registry"}}},
    {"fieldID outside define",
     [](DefinitionData& d) { In(d.missions, "Mission0003").header.fieldID = 9; },
     {{kM + "Mission0003", "fieldID", "names 9, which no field module defines"}}},
    // Conditions.
    {"condition names no listed mission",
     [](DefinitionData& d) { In(d.missions, "Mission0005").header.showClearMissionID = 99; },
     {{kM + "Mission0005", "showClearMissionID", "names 99, which no listed mission declares"}}},
    {"condition names the unlisted template only",
     [](DefinitionData& d) {
       MissionRecord templ = In(d.missions, "Mission0003");
       templ.module = "Mission/Mission/MissionTemplate";
       // No listed mission declares 40, so the template is the only module that could satisfy the
       // condition set on Mission0004 below.
       templ.header.id = 40;
       templ.listed = false;
       d.missions.push_back(templ);
       In(d.missions, "Mission0004").header.playClearMissionID = 40;
     },
     // The template is no mission of the list, so naming it is like naming no mission.
     {{kM + "Mission0004", "playClearMissionID", "names 40, which no listed mission declares"}}},
    {"two missions wait for each other",
     [](DefinitionData& d) {
       // One edit closes the loop because the shipped Mission0005 already waits for MISSION_0004.
       // The loop is expected as a single finding on Mission0004, with the whole chain in its
       // message, and not once for each mission in it.
       In(d.missions, "Mission0004").header.showClearMissionID = MISSION_0005;
     },
     {{kM + "Mission0004", "showClearMissionID",
       "MISSION_0004 -> MISSION_0005 -> MISSION_0004: each waits for the next"}}},
    {"a mission waits for itself",
     [](DefinitionData& d) {
       // The shortest loop, of one mission. It goes through playClearMissionID, while the case
       // above closes its loop through showClearMissionID, so both conditions count as waiting.
       In(d.missions, "Mission0003").header.playClearMissionID = MISSION_0003;
     },
     {{kM + "Mission0003", "playClearMissionID",
       "MISSION_0003 -> MISSION_0003: the mission waits"}}},
    {"playWeek and difficulty table",
     [](DefinitionData& d) {
       MissionDefinition& h = In(d.missions, "Mission0003").header;
       h.playWeek = 7;
       // Breaks two rules at once: 4 stands twice, so the table is not strictly ascending, and its
       // 11 entries exceed the 10 stages allowed. Both findings name the same field and are told
       // apart by their fragments.
       h.missionDiffTable = {0, 4, 4, 8, 9, 10, 11, 12, 13, 14, 15};
     },
     {{kM + "Mission0003", "playWeek", "is 7, no day of the week"},
      {kM + "Mission0003", "missionDiffTable", "not strictly ascending"},
      {kM + "Mission0003", "missionDiffTable", "has 11 stages, more than 10"}}},
    // Enumerations and texts, through every field table.
    {"values outside their families",
     [](DefinitionData& d) {
       // The edits are spread over plain fields, map keys, numbered records and array entries, in
       // three kinds of module, to show that the check of values reaches into nested data and
       // names the exact place.
       MissionDefinition& h = In(d.missions, "Mission0003").header;
       h.missionType = 9;
       // Here the key is wrong and not the value: the subscript adds an entry under 12, and the
       // finding puts that key in the field name.
       h.missionBonus[12] = 1;
       // The byte 0xff never occurs in valid UTF-8, so the text is malformed whatever surrounds
       // it.
       h.missionTitle_en = "Beginning \xff";
       // Record 1 is reported as BatteryPoint01: numbered records appear in a finding with two
       // digits, as MaterialSlot00 does too.
       In(d.ships, "SHIP0001").record.BatteryPoint[1].beamType = 7;
       In(d.ships, "SHIP1001").record.MaterialSlot[0].modelAmbient = ColorSlot(8);
       In(d.adverts, "AdSetting").record.STATE_AD_TYPE_TABLE[4] = 7;
     },
     {{kM + "Mission0003", "missionType", "is 9, no value of define's MissionType family"},
      {kM + "Mission0003", "missionBonus[12]", "is keyed by 12, no value of define's GamePoint"},
      {kM + "Mission0003", "missionTitle_en", "is not valid UTF-8 text"},
      {"Ship/R_Ship/SHIP0001", "BatteryPoint01.beamType", "is 7, no value of define's ShipBeam"},
      {"Ship/T_Ship/SHIP1001", "MaterialSlot00.modelAmbient",
       "is 8, no value of define's UnitColor"},
      {"UI/AdSetting", "STATE_AD_TYPE_TABLE[4]", "is 7, no value of define's AdType"}}},
    // Ships.
    {"ship id without a record",
     [](DefinitionData& d) { Erase(d.ships, "SHIP1073"); },
     {{"define", "SHIP_ID_1073", "no ship module defines it"}}},
    {"two modules define one ship",
     [](DefinitionData& d) {
       // Path and bare name have to be kept apart here. The copy gets another folder but the same
       // bare name and shipId, so it defines the same ship again. Its contents are equal as well,
       // yet only the doubled ship is expected, without a further finding about an identical
       // record.
       ShipRecord copy = In(d.ships, "SHIP0001");
       copy.module = "Ship/Extra/SHIP0001";
       d.ships.push_back(copy);
     },
     {{"Ship/Extra/SHIP0001", "", "defines SHIP_ID_0001, as Ship/R_Ship/SHIP0001 does"}}},
    {"ship of the wrong force",
     [](DefinitionData& d) { In(d.ships, "SHIP1001").record.forceSide = FORCE_01; },
     {{"Ship/T_Ship/SHIP1001", "forceSide", "ship numbers from 1001 up are Empire ships"}}},
    {"ship number 1000 is no force's",
     [](DefinitionData& d) {
       ShipRecord extra = In(d.ships, "SHIP1001");
       extra.module = "Ship/T_Ship/SHIP1000";
       // 1000 lies just below the Empire's numbers, which start at 1001, and belongs to neither
       // force.
       extra.shipId = 1000;
       // The textures are renamed to fit the new number. Otherwise the copy would also be reported
       // for showing the pictures of SHIP1001, and the case expects a single finding.
       extra.record.iconTexture = "SHIP_1000.pvr";
       extra.record.imageTexture = "SHIP_IMAGE_1000.pvr";
       d.ships.push_back(extra);
     },
     {{"Ship/T_Ship/SHIP1000", "", "ship number 1000, which is no ship's"}}},
    {"ship levels and loot-box rates",
     [](DefinitionData& d) {
       // 5 and 0 lie just outside the two ends of the range 1 to 4, one on each level field.
       In(d.ships, "SHIP0002").record.shipLV = 5;
       In(d.ships, "SHIP1003").record.shipSubLV = 0;
       // The rate and the target flag must agree in both directions: a target needs a rate, and a
       // ship that is no target must not have one. SHIP0002 therefore gets two findings, one for
       // its level and one for its rate.
       In(d.ships, "SHIP0001").record.gachaRate = 0;
       In(d.ships, "SHIP0002").record.gachaRate = 40;  // not a loot-box target
     },
     {{"Ship/R_Ship/SHIP0002", "shipLV", "is 5; shipLV takes 1 to 4 (the levels a ship has)"},
      {"Ship/T_Ship/SHIP1003", "shipSubLV", "is 0; shipSubLV takes 1 to 4 (the levels a ship has)"},
      {"Ship/R_Ship/SHIP0001", "gachaRate", "is 0, yet gachaTarget is TRUE"},
      {"Ship/R_Ship/SHIP0002", "gachaRate", "is 40, yet gachaTarget is not TRUE"}}},
    {"numbers outside the ranges the game can use",
     [](DefinitionData& d) {
       ShipDefinition& ship = In(d.ships, "SHIP1005").record;
       // Shield and atkInterval start at 1, so 0 is already wrong for them. Firepower may be 0, so
       // its value has to be negative to be reported.
       ship.shield = 0;
       ship.firepower = -5;
       ship.atkInterval = 0;
       // The finding names this entry by the constant of its key, unlockPoint[GAME_POINT_CREDIT],
       // whereas a key outside its family, like missionBonus[12] above, appears as a bare number.
       ship.unlockPoint[GAME_POINT_CREDIT] = -100;
       MissionDefinition& header = In(d.missions, "Mission0003").header;
       header.missionLv = 9;
       header.playerFleetShipNum = 1000;
       header.missionAttackValRate = -1.5;
       In(d.fields, "FIELD0002").record.fieldSize = 0;
     },
     {{"Ship/T_Ship/SHIP1005", "shield", "is 0; shield takes 1 or more"},
      {"Ship/T_Ship/SHIP1005", "firepower", "is -5; firepower takes 0 or more"},
      {"Ship/T_Ship/SHIP1005", "atkInterval", "is 0; atkInterval takes 1 or more"},
      {"Ship/T_Ship/SHIP1005", "unlockPoint[GAME_POINT_CREDIT]", "is -100; unlockPoint takes 0"},
      {"Mission/Mission/Mission0003", "missionLv", "is 9; missionLv takes 0 to 4"},
      {"Mission/Mission/Mission0003", "playerFleetShipNum",
       "is 1000; playerFleetShipNum takes 1 to 21"},
      {"Mission/Mission/Mission0003", "missionAttackValRate",
       "is -1.5; missionAttackValRate takes"},
      {"Field/FIELD0002", "fieldSize", "is 0; fieldSize takes 1 or more"}}},
    {"registry row that reads another module's record",
     [](DefinitionData& d) { In(d.ships, "SHIP0003").record = In(d.ships, "SHIP0004").record; },
     {{"Ship/R_Ship/SHIP0003", "iconTexture", "the module's own is \"SHIP_0003.pvr\""},
      {"Ship/R_Ship/SHIP0003", "imageTexture", "the module's own is \"SHIP_IMAGE_0003.pvr\""},
      {"Ship/R_Ship/SHIP0004", "", "gives the same record as Ship/R_Ship/SHIP0003"}}},
    {"records past their counts; a gap inside a count is fine",
     [](DefinitionData& d) {
       ShipDefinition& ship = In(d.ships, "SHIP0001").record;
       // Record 03 goes missing inside the count of 7. No finding is expected for it, so a gap
       // among battery points is allowed.
       ship.BatteryPoint.erase(3);
       // With a count of 7 the records 00 to 06 are read, so 07 is the first one that never is. It
       // is a copy of a good record, so that only its position is reported.
       ship.BatteryPoint[7] = ship.BatteryPoint.at(1);
       // This record has no count beside it at all, which is a different finding from lying past a
       // count.
       ship.lensFlarePoint[0] = {};
       // Eight slots are numbered 00 to 07, so 08 is the first one past them.
       ship.MaterialSlot[8] = ship.MaterialSlot.at(0);
     },
     {{"Ship/R_Ship/SHIP0001", "BatteryPoint07",
       "lies past BatteryPointMax 7 (records 00 to 06 are read)"},
      {"Ship/R_Ship/SHIP0001", "lensFlarePoint00", "is given but lensFlarePointMax is not"},
      {"Ship/R_Ship/SHIP0001", "MaterialSlot08", "lies past the material slot count 8"}}},
    {"unlock condition names no mission",
     [](DefinitionData& d) { In(d.ships, "SHIP0005").record.unlockMissionID = 99; },
     {{"Ship/R_Ship/SHIP0005", "unlockMissionID", "names 99, which no listed mission declares"}}},
    // Fields and objects.
    {"two field modules with one id",
     [](DefinitionData& d) {
       ModuleRecord<FieldDefinition> copy = In(d.fields, "FIELD0002");
       // Only the path changes. The repeated id is reported on the later module, and the message
       // names the earlier one.
       copy.module = "Field/Extra/FIELD0002";
       d.fields.push_back(copy);
     },
     {{"Field/Extra/FIELD0002", "id", "FIELD_ID_0002 is also the id of Field/FIELD0002"}}},
    {"field structure",
     [](DefinitionData& d) {
       FieldDefinition& field = In(d.fields, "FIELD0002").record;
       // The field has an optional skybox file, and without it nothing is left as its background.
       field.skyboxFile.reset();
       field.lightDiffuse.pop_back();
       // The table must hold one cell for each square of the grid. The product of fieldW and
       // fieldH is 16, so removing one cell leaves 15.
       field.fieldTable.pop_back();
       // Goes from nine numbers to eight, so the last position is no longer complete.
       field.gameObject01_pos.pop_back();
       field.gameObject01 = 9;
     },
     {{"Field/FIELD0002", "skyboxFile", "the field has no background"},
      {"Field/FIELD0002", "lightDiffuse", "holds 2 numbers; it takes three"},
      {"Field/FIELD0002", "fieldTable", "holds 15 cells; fieldW x fieldH is 16"},
      {"Field/FIELD0002", "gameObject01_pos", "holds 8 numbers"},
      {"Field/FIELD0002", "gameObject01", "names 9, which no game-object module defines"}}},
    {"placed object kind without a module",
     [](DefinitionData& d) { Erase(d.objects, "OBJ0001"); },
     {{"Field/FIELD0001", "gameObject01", "names GAME_OBJECT_ID_0001"},
      {"Field/FIELD0002", "gameObject01", "names GAME_OBJECT_ID_0001"},
      {"Field/FIELD0003", "gameObject01", "names GAME_OBJECT_ID_0001"},
      {"Field/FIELD0004", "gameObject01", "names GAME_OBJECT_ID_0001"},
      {"Field/FIELD0005", "gameObject01", "names GAME_OBJECT_ID_0001"},
      {"define", "GAME_OBJECT_ID_0001", "no module of the registry defines it"}}},
    {"game object faults",
     [](DefinitionData& d) {
       GameObjectDefinition& object = In(d.objects, "OBJ0002").record;
       // One wrong id leads to three findings: it differs from the number 2 in the module's name,
       // it repeats the id of OBJ0001, and it leaves GAME_OBJECT_ID_0002 in define without a
       // module.
       object.gameObjectID = GAME_OBJECT_ID_0001;
       // 0 does not stand for an object that cannot be destroyed; INVALID does.
       object.life = 0;
       object.highModelFile.clear();
       object.modelAngleAddRamdomRate = 150;
     },
     {{"GameObject/OBJ0002", "gameObjectID",
       "is GAME_OBJECT_ID_0001, but the module's number is 2"},
      {"GameObject/OBJ0002", "gameObjectID", "GAME_OBJECT_ID_0001 is also the id of"},
      {"GameObject/OBJ0002", "life", "is 0; it is INVALID for an object that cannot be destroyed"},
      {"GameObject/OBJ0002", "highModelFile", "is empty"},
      {"GameObject/OBJ0002", "modelAngleAddRamdomRate", "is 150"},
      {"define", "GAME_OBJECT_ID_0002", "no module of the registry defines it"}}},
    // Formations.
    {"formation table of twenty slots and a doubled id",
     [](DefinitionData& d) {
       std::vector<FormationEntry>& tables = In(d.formations, "Formation").record.formations;
       // Takes the table from 21 slot rows to 20. The 21 agrees with the largest value that
       // playerFleetShipNum takes.
       tables[0].table.pop_back();
       // formations[1] already has the id FORMATION_A2. The later of the two entries is the one
       // reported.
       tables[2].id = FORMATION_A2;
     },
     {{"Formation/Formation", "FORMATION_A1 (formations[0])", "the table holds 20 slot rows"},
      {"Formation/Formation", "formations[2].id", "FORMATION_A2 already has a table"}}},
    {"set entries that resolve to nothing or are never read",
     [](DefinitionData& d) {
       FormationSetModule& sets = In(d.formationSets, "FormationSet").record;
       sets.MISSION_FORMATION_SET_C[2] = 57;
       // Set A ends with the FORMATION_NONE at [3], so an id at [5] would never be reached.
       sets.MISSION_FORMATION_SET_A[5] = FORMATION_B1;
       // An empty first entry ends the set before it starts. It gives one finding for the set and
       // one for each of the two formations left behind it, at [1] and [2].
       sets.MISSION_FORMATION_SET_X[0] = FORMATION_NONE;
       // A set holds exactly 32 entries, and padding counts: even one more FORMATION_NONE makes it
       // 33.
       sets.MISSION_FORMATION_SET_Y.push_back(FORMATION_NONE);
     },
     {{"Formation/FormationSet", "MISSION_FORMATION_SET_C[2]",
       "is 57, which has no table in the formation module"},
      {"Formation/FormationSet", "MISSION_FORMATION_SET_A[5]",
       "is FORMATION_B1 after FORMATION_NONE at [3]"},
      {"Formation/FormationSet", "MISSION_FORMATION_SET_X", "begins with FORMATION_NONE"},
      {"Formation/FormationSet", "MISSION_FORMATION_SET_X[1]", "after FORMATION_NONE at [0]"},
      {"Formation/FormationSet", "MISSION_FORMATION_SET_X[2]", "after FORMATION_NONE at [0]"},
      {"Formation/FormationSet", "MISSION_FORMATION_SET_Y", "holds 33 entries"}}},
    {"sets of other than 32 entries: cut, or without their padding",
     [](DefinitionData& d) {
       FormationSetModule& sets = In(d.formationSets, "FormationSet").record;
       // Cutting a set to 6 entries is reported for its length alone.
       sets.MISSION_FORMATION_SET_B.resize(6);
       // Inserting at the front moves every entry back by one, so the order of ids before padding
       // still holds and only the length of 33 is wrong.
       sets.MISSION_FORMATION_SET_H.insert(sets.MISSION_FORMATION_SET_H.begin(), FORMATION_A1);
     },
     {{"Formation/FormationSet", "MISSION_FORMATION_SET_B",
       "holds 6 entries; a set holds exactly 32"},
      {"Formation/FormationSet", "MISSION_FORMATION_SET_H", "holds 33 entries"}}},
    {"formation slots behind the reference point or off the horizontal plane",
     [](DefinitionData& d) {
       std::vector<FormationEntry>& tables = In(d.formations, "Formation").record.formations;
       // A row holds x, y and z in that order, so index 2 is the depth and index 1 the height.
       tables[1].table[4][2] = 3.0;
       tables[1].table[5][1] = 0.5;
       // 0 is rejected just like 3 above, so slots ahead of the reference point have a negative z
       // and the limit itself is excluded.
       tables[2].table[0][2] = 0.0;
     },
     {{"Formation/Formation", "formations[1].table[4]", "FORMATION_A2 slot 4 lies at z = 3"},
      {"Formation/Formation", "formations[1].table[5]", "lies at y = 0.5"},
      {"Formation/Formation", "formations[2].table[0]", "lies at z = 0; every slot lies ahead"}}},
    // Menus.
    {"menu item id that is not its number",
     [](DefinitionData& d) { In(d.menus, "TitleUI").record.MenuItem[3].id = 4; },
     {{"UI/TitleUI", "MenuItem03.id", "is 4; a button's id is the number of its name, 3"}}},
    {"menu item debug that is no truth value",
     [](DefinitionData& d) { In(d.menus, "TitleUI").record.MenuItem[1].debug = 2; },
     {{"UI/TitleUI", "MenuItem01.debug", "is 2; it is a truth value"}}},
    {"menu counts that disagree with the items",
     [](DefinitionData& d) {
       // The items have to cover MenuMax + debugMenuMax without gaps. The raised count makes the
       // sum 13, which calls for the items 00 to 12, and 12 does not exist.
       In(d.menus, "MainMenuUI").record.TouchMenuSetting.debugMenuMax = 2;
       // The opposite direction: with the count lowered to 3, item 03 is the first one beyond it.
       In(d.menus, "DatabaseUI").record.TouchMenuSetting.MenuMax = 3;
       // A hole among the menu items is reported, while a hole among the battery points of a ship
       // is not.
       In(d.menus, "SettingUI").record.MenuItem.erase(5);
       // A negative count is reported once, on the count itself. No findings on single items are
       // expected to follow from it.
       In(d.menus, "DebugModeUI").record.TouchMenuSetting.debugMenuMax = -1;
     },
     {{"UI/MainMenuUI", "MenuItem12", "is missing: MenuMax + debugMenuMax is 13"},
      {"UI/SettingUI", "MenuItem05", "is missing"},
      {"UI/DatabaseUI", "MenuItem03", "lies past the menu's items"},
      {"UI/DebugModeUI", "TouchMenuSetting.debugMenuMax", "is -1; a count cannot be negative"}}},
    // Adverts.
    {"advert table short of the screen states",
     [](DefinitionData& d) { In(d.adverts, "AdSetting").record.STATE_AD_TYPE_TABLE.resize(9); },
     {{"UI/AdSetting", "STATE_AD_TYPE_TABLE",
       "has 9 entries; no entry for SCREEN_STATE_WEB (9), SCREEN_STATE_OTHER (10)"}}},
    {"advert table past the screen states",
     [](DefinitionData& d) { In(d.adverts, "AdSetting").record.STATE_AD_TYPE_TABLE.push_back(0); },
     {{"UI/AdSetting", "STATE_AD_TYPE_TABLE[11]", "belongs to no screen state"}}},
    {"no advert module",
     [](DefinitionData& d) { d.adverts.clear(); },
     {{"UI/AdSetting", "", "is missing"}}},
};

TEST(Check, EachKindOfBrokenModuleYieldsItsFindings) {
  for (const BrokenCase& broken : kBrokenCases) {
    SCOPED_TRACE(broken.name);
    // Loaded anew for each case, so that one case's damage cannot show up in the next.
    DefinitionData data = ShippedDefinitionData();
    broken.breakData(data);
    const std::vector<Finding> findings = CheckDefinitions(data);
    // Together with the search below, this makes the match exact: no finding may be missing and
    // none may be left over. For that, the expected rows of a case have to match different
    // findings, so two rows on the same field need distinct fragments.
    EXPECT_EQ(findings.size(), broken.expected.size()) << Dump(findings);
    for (const Expected& expected : broken.expected) {
      // The order of the findings plays no part here; the next test covers it.
      const bool found = std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.module == expected.module && f.field == expected.field &&
               f.message.find(expected.fragment) != std::string::npos;
      });
      EXPECT_TRUE(found) << "missing: " << expected.module << "  " << expected.field << "  "
                         << expected.fragment << Dump(findings);
    }
  }
}

TEST(Check, FindingsOfOneModuleComeTogetherInTreeOrder) {
  DefinitionData data = ShippedDefinitionData();
  // The menu is broken before the mission, so the order expected below cannot come from the order
  // of the edits.
  In(data.menus, "TitleUI").record.MenuItem[3].id = 4;
  In(data.missions, "Mission0003").header.missionType = 9;
  In(data.missions, "Mission0003").header.playWeek = 8;
  const std::vector<Finding> findings = CheckDefinitions(data);
  // The expectations below index the list, so a wrong size has to stop the test here.
  ASSERT_EQ(findings.size(), 3u) << Dump(findings);
  EXPECT_EQ(findings[0].module, kM + "Mission0003");
  EXPECT_EQ(findings[1].module, kM + "Mission0003");
  EXPECT_EQ(findings[2].module, "UI/TitleUI");
}

// An export as a designer edits it: a module of their own beside the shipped ones (a ship
// whose id is its name's number, a mission that is listed like every mission of the game)
// and an index that lists a module twice.
TEST(Check, AnExportReadsTheDesignersOwnModulesAndFindsAModuleListedTwice) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run side by side out of each other's folders.
  const fs::path root =
      fs::temp_directory_path() / ("sortie_check_export_" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const fs::path dir = root / "out";
  ASSERT_EQ(WriteExport(ModulesToExport(), dir, false).status, ExportResult::Status::kWritten);
  // The file keeps the contents of SHIP0012, so its textures belong to another number and its
  // record equals that of SHIP0012. These give the three findings expected on the ship further
  // down.
  fs::copy_file(dir / "Ship/R_Ship/SHIP0012.json", dir / "Ship/R_Ship/SHIP0013.json");
  // The mission's id is stored in the file and stays MISSION_0010, unlike the ship's, which
  // follows from the module's name.
  fs::copy_file(dir / "Mission/Mission/Mission0010.json", dir / "Mission/Mission/Mission0031.json");
  // An ordered_json keeps the keys in the order of the file when the index is written back.
  nlohmann::ordered_json index;
  std::ifstream(dir / "index.json") >> index;
  index["modules"].push_back({{"module", "Ship/R_Ship/SHIP0013"}, {"kind", "ship"}});
  index["modules"].push_back({{"module", "Mission/Mission/Mission0031"}, {"kind", "mission"}});
  // This ship is already in the index, so its second listing is the one finding expected from
  // reading.
  index["modules"].push_back({{"module", "Ship/R_Ship/SHIP0001"}, {"kind", "ship"}});
  // The temporary stream is closed at the end of this statement, so the index is complete on disk
  // before it is read.
  std::ofstream(dir / "index.json") << index.dump(2);

  const ExportedDefinitions read = ReadExportedDefinitions(dir);
  // Removed before the assertions, because a failing ASSERT leaves the test at once. The records
  // have been read into memory by now.
  fs::remove_all(root);
  // A failed read is something else than findings: the export with its doubled entry still counts
  // as read.
  ASSERT_TRUE(read.read) << read.error;
  EXPECT_EQ(read.findings.size(), 1u) << Dump(read.findings);
  EXPECT_TRUE(std::any_of(read.findings.begin(), read.findings.end(), [](const Finding& f) {
    return f.module == "Ship/R_Ship/SHIP0001" && f.message == "is listed twice in index.json";
  })) << Dump(read.findings);
  // The copies are checked as modules of their own: the ship by the id of its name (no finding
  // on its id), the mission as a listed one (its id taken twice).
  const std::vector<Finding> findings = CheckDefinitions(read.data);
  // Each row holds the module, the field and a part of the message. No row names SHIP0001, so its
  // second listing must not enter the data as a second ship.
  const std::vector<std::vector<std::string>> expected = {
      {kM + "Mission0031", "id", "but the module's number is 31"},
      {kM + "Mission0031", "id", "MISSION_0010 is also the id of " + kM + "Mission0010"},
      {"Ship/R_Ship/SHIP0013", "iconTexture", "the module's own is \"SHIP_0013.pvr\""},
      {"Ship/R_Ship/SHIP0013", "imageTexture", "the module's own is \"SHIP_IMAGE_0013.pvr\""},
      {"Ship/R_Ship/SHIP0013", "", "gives the same record as Ship/R_Ship/SHIP0012"},
  };
  EXPECT_EQ(findings.size(), expected.size()) << Dump(findings);
  for (const std::vector<std::string>& e : expected) {
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(),
                            [&](const Finding& f) {
                              return f.module == e[0] && f.field == e[1] &&
                                     f.message.find(e[2]) != std::string::npos;
                            }))
        << "missing: " << e[0] << "  " << e[1] << "  " << e[2] << Dump(findings);
  }
}

}  // namespace
}  // namespace sortie
