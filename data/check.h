// Checks of all definition data and mission headers together: what each module declares and
// what the modules say of each other. Every check is a function over records (with the module
// each came from), so that a test can hand it a broken copy of the shipped data; each finding
// names the module and the field it is about.
#pragma once

#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "host/advert_setting.h"
#include "host/define_names.h"
#include "host/field_definition.h"
#include "host/formation.h"
#include "host/game_object_definition.h"
#include "host/menu_definition.h"
#include "host/mission_definition.h"
#include "host/ship_definition.h"

namespace sortie {

struct Finding {
  std::string module;  // the module's path, or "define" for a value of define
  // The field by the module's names: "fieldID", "BatteryPoint07", "MenuItem03.id",
  // "MISSION_FORMATION_SET_C[2]", "missionBonus[GAME_POINT_CREDIT]"; empty for the module as
  // a whole.
  std::string field;
  std::string message;
  friend bool operator==(const Finding&, const Finding&) = default;
};

// A record with the path of the module that gives it.
template <class R>
struct ModuleRecord {
  std::string module;
  R record;
};

struct MissionRecord {
  std::string module;
  MissionDefinition header;
  bool listed = true;  // false for the template, which is no mission of the game's list
};

struct ShipRecord {
  std::string module;
  int shipId = 0;  // the SHIP_ID_ value the module defines
  ShipDefinition record;
};

// Everything that is checked together.
struct DefinitionData {
  std::vector<MissionRecord> missions;
  std::vector<ShipRecord> ships;
  std::vector<ModuleRecord<FieldDefinition>> fields;
  std::vector<ModuleRecord<GameObjectDefinition>> objects;
  std::vector<ModuleRecord<FormationModule>> formations;
  std::vector<ModuleRecord<FormationSetModule>> formationSets;
  std::vector<ModuleRecord<MenuDefinition>> menus;
  std::vector<ModuleRecord<AdvertSetting>> adverts;
  // The ship ids that missions can place, each of which needs a record: define's SHIP_ID_
  // family.
  std::vector<NamedValue> shipIds;
  // The engine's screen states, each of which needs an advert type: define's family.
  std::vector<NamedValue> screenStates;
  // The field and game-object ids of define, each of which needs a module in its registry.
  std::vector<NamedValue> fieldIds;
  std::vector<NamedValue> objectIds;

  std::size_t ModuleCount() const;
};

// The number at the end of a module's name: 3 for "Mission/Mission/Mission0003", 1005 for
// "Ship/T_Ship/SHIP1005"; none for a name without one ("MissionTemplate").
std::optional<int> ModuleNumber(std::string_view path);

// Copies of every record of the module tree, and define's ship ids and screen states.
DefinitionData ShippedDefinitionData();

// Mission headers: ids of define, unique among the listed missions and of the module's own
// number; fieldID names a field module; show and play conditions name listed missions and
// form no cycle; playWeek is a day; missionDiffTable ascends and has at most ten stages.
void CheckMissions(std::span<const MissionRecord> missions,
                   std::span<const ModuleRecord<FieldDefinition>> fields,
                   std::vector<Finding>& findings);

// Ships: one module per ship id, its number's force (below 1000 Federation, from 1001 Empire),
// levels 1 to 4, a loot-box rate exactly where the ship is a loot-box target, textures and a
// record of the module's own (no registry row reading another module's record), a record for
// every ship id that missions can place, indexed records within their counts (a gap inside
// the count is no finding), unlockMissionID naming a listed mission.
void CheckShips(std::span<const ShipRecord> ships, std::span<const NamedValue> shipIds,
                std::span<const MissionRecord> missions, std::vector<Finding>& findings);

// Fields: unique ids of the module's own number, a background, colour and direction triples,
// the cell grid, placements in whole triples of a kind that has a record.
void CheckFields(std::span<const ModuleRecord<FieldDefinition>> fields,
                 std::span<const ModuleRecord<GameObjectDefinition>> objects,
                 std::vector<Finding>& findings);

// Game objects: unique ids of the module's own number, life INVALID or at least 1, three
// model files, a spin variation of 0 to 100 percent.
void CheckGameObjects(std::span<const ModuleRecord<GameObjectDefinition>> objects,
                      std::vector<Finding>& findings);

// Formations: unique ids, 21 slot rows of four numbers each, every slot ahead (z below 0) in
// the horizontal plane (y = 0); sets of exactly 32 entries whose entries up to the first
// FORMATION_NONE name tables, with nothing after it, and at least one formation.
void CheckFormations(std::span<const ModuleRecord<FormationModule>> formations,
                     std::span<const ModuleRecord<FormationSetModule>> sets,
                     std::vector<Finding>& findings);

// Menus: counts not negative, exactly MenuMax + debugMenuMax items numbered 00 up without a
// gap, each item's id equal to its number and its debug a truth value.
void CheckMenus(std::span<const ModuleRecord<MenuDefinition>> menus,
                std::vector<Finding>& findings);

// Adverts: an advert module whose table has one entry for every screen state and none past
// them.
void CheckAdverts(std::span<const ModuleRecord<AdvertSetting>> adverts,
                  std::span<const NamedValue> screenStates, std::vector<Finding>& findings);

// Any record: every integer of an enumeration (a truth value, a mission type, a beam type, a
// unit colour, an advert type, a point kind of a map) is a value of its family in define, and
// every text is UTF-8. Identifiers that name other modules (missions, fields, objects,
// formations) are resolved by the checks above instead.
void CheckValues(const std::string& module, const FieldValue& record,
                 std::vector<Finding>& findings);

// Any record of a kind with ranges ("ship", "mission", "field", "game object"): every number
// within its range of the table (host/record_ranges.h); a finding names the field, the value
// and the range.
void CheckRanges(std::string_view kind, const std::string& module, const FieldValue& record,
                 std::vector<Finding>& findings);

// Every field and game-object id of define has a module in its registry.
void CheckDefinedIds(std::span<const NamedValue> ids, const std::set<int>& defined,
                     std::string_view modules, std::vector<Finding>& findings);

// Every check over all the data, findings in the order of the checks and, within each, of
// the modules.
std::vector<Finding> CheckDefinitions(const DefinitionData& data);

}  // namespace sortie
