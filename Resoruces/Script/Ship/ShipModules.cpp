// The ship modules of the tree, by path and ship id: the table that the engine and the tools
// find ship records in.
#include "Resoruces/Script/Ship/ShipModules.h"

#include <algorithm>

#include "Resoruces/Script/define.h"

namespace sortie {

namespace {

using namespace script;

// Federation ships first, then the Empire's, each in ascending ship id.
constexpr ShipModuleEntry kShipModules[] = {
    {"Ship/R_Ship/SHIP0001", SHIP_ID_0001, &SHIP0001Record},
    {"Ship/R_Ship/SHIP0002", SHIP_ID_0002, &SHIP0002Record},
    {"Ship/R_Ship/SHIP0003", SHIP_ID_0003, &SHIP0003Record},
    {"Ship/R_Ship/SHIP0004", SHIP_ID_0004, &SHIP0004Record},
    {"Ship/R_Ship/SHIP0005", SHIP_ID_0005, &SHIP0005Record},
    {"Ship/R_Ship/SHIP0006", SHIP_ID_0006, &SHIP0006Record},
    {"Ship/R_Ship/SHIP0007", SHIP_ID_0007, &SHIP0007Record},
    {"Ship/R_Ship/SHIP0008", SHIP_ID_0008, &SHIP0008Record},
    {"Ship/R_Ship/SHIP0009", SHIP_ID_0009, &SHIP0009Record},
    {"Ship/R_Ship/SHIP0010", SHIP_ID_0010, &SHIP0010Record},
    {"Ship/R_Ship/SHIP0011", SHIP_ID_0011, &SHIP0011Record},
    {"Ship/R_Ship/SHIP0012", SHIP_ID_0012, &SHIP0012Record},
    {"Ship/R_Ship/SHIP0021", SHIP_ID_0021, &SHIP0021Record},
    {"Ship/R_Ship/SHIP0022", SHIP_ID_0022, &SHIP0022Record},
    {"Ship/R_Ship/SHIP0023", SHIP_ID_0023, &SHIP0023Record},
    {"Ship/R_Ship/SHIP0024", SHIP_ID_0024, &SHIP0024Record},
    {"Ship/R_Ship/SHIP0037", SHIP_ID_0037, &SHIP0037Record},
    {"Ship/R_Ship/SHIP0149", SHIP_ID_0149, &SHIP0149Record},
    {"Ship/T_Ship/SHIP1001", SHIP_ID_1001, &SHIP1001Record},
    {"Ship/T_Ship/SHIP1002", SHIP_ID_1002, &SHIP1002Record},
    {"Ship/T_Ship/SHIP1003", SHIP_ID_1003, &SHIP1003Record},
    {"Ship/T_Ship/SHIP1004", SHIP_ID_1004, &SHIP1004Record},
    {"Ship/T_Ship/SHIP1005", SHIP_ID_1005, &SHIP1005Record},
    {"Ship/T_Ship/SHIP1006", SHIP_ID_1006, &SHIP1006Record},
    {"Ship/T_Ship/SHIP1007", SHIP_ID_1007, &SHIP1007Record},
    {"Ship/T_Ship/SHIP1008", SHIP_ID_1008, &SHIP1008Record},
    {"Ship/T_Ship/SHIP1009", SHIP_ID_1009, &SHIP1009Record},
    {"Ship/T_Ship/SHIP1010", SHIP_ID_1010, &SHIP1010Record},
    {"Ship/T_Ship/SHIP1011", SHIP_ID_1011, &SHIP1011Record},
    {"Ship/T_Ship/SHIP1012", SHIP_ID_1012, &SHIP1012Record},
    {"Ship/T_Ship/SHIP1021", SHIP_ID_1021, &SHIP1021Record},
    {"Ship/T_Ship/SHIP1022", SHIP_ID_1022, &SHIP1022Record},
    {"Ship/T_Ship/SHIP1023", SHIP_ID_1023, &SHIP1023Record},
    {"Ship/T_Ship/SHIP1024", SHIP_ID_1024, &SHIP1024Record},
    {"Ship/T_Ship/SHIP1025", SHIP_ID_1025, &SHIP1025Record},
    {"Ship/T_Ship/SHIP1037", SHIP_ID_1037, &SHIP1037Record},
    {"Ship/T_Ship/SHIP1038", SHIP_ID_1038, &SHIP1038Record},
    {"Ship/T_Ship/SHIP1039", SHIP_ID_1039, &SHIP1039Record},
    {"Ship/T_Ship/SHIP1040", SHIP_ID_1040, &SHIP1040Record},
    {"Ship/T_Ship/SHIP1041", SHIP_ID_1041, &SHIP1041Record},
    {"Ship/T_Ship/SHIP1042", SHIP_ID_1042, &SHIP1042Record},
    {"Ship/T_Ship/SHIP1043", SHIP_ID_1043, &SHIP1043Record},
    {"Ship/T_Ship/SHIP1044", SHIP_ID_1044, &SHIP1044Record},
    {"Ship/T_Ship/SHIP1049", SHIP_ID_1049, &SHIP1049Record},
    {"Ship/T_Ship/SHIP1050", SHIP_ID_1050, &SHIP1050Record},
    {"Ship/T_Ship/SHIP1060", SHIP_ID_1060, &SHIP1060Record},
    {"Ship/T_Ship/SHIP1065", SHIP_ID_1065, &SHIP1065Record},
    {"Ship/T_Ship/SHIP1070", SHIP_ID_1070, &SHIP1070Record},
    {"Ship/T_Ship/SHIP1073", SHIP_ID_1073, &SHIP1073Record},
};

// The host's colour presets are indexed by the numbers that `define` gives the unit colours.
static_assert(UNIT_EM_COLOR_0 == 0 && UNIT_EM_COLOR_3 == 3 && UNIT_ENEMY_EM_COLOR_0 == 4 &&
              UNIT_ENEMY_EM_COLOR_3 == 7);
// The host's defaults spell FALSE as 0.
static_assert(FALSE == 0);

}  // namespace

// Gives a read-only view of the whole table for code that walks it by path or id. No record
// function runs here, so a walk builds no ship until the caller invokes an entry's record.
std::span<const ShipModuleEntry> ShipModules() {
  // The array converts to a span that holds only a pointer and a length. The table has static
  // storage, so the view stays valid after the return, and its length follows the array when an
  // entry is added.
  return kShipModules;
}

// Looks a ship up by table id and returns null when no entry has it, so callers must check before
// use. The match is on the entry's shipId, not on the shipID inside the record, which cannot
// identify a ship: SHIP0004, SHIP0005 and others all hold 1 there. The caller does not own the
// result.
const ShipDefinition* FindShipRecord(int shipId) {
  // The ids have gaps, so an id cannot serve as an index: the entry for SHIP_ID_0021 follows
  // SHIP_ID_0012 and sits at index 12. The search runs from the front and does not depend on the
  // sort order; if an id were listed twice, the first entry would win.
  const auto found =
      std::find_if(std::begin(kShipModules), std::end(kShipModules),
                   [shipId](const ShipModuleEntry& e) { return e.shipId == shipId; });
  // The end test comes first because the end iterator must not be dereferenced. The arrow and the
  // call bind tighter than the ampersand, so record runs and the address of the ship it refers to
  // is returned, not the address of the function. Only the matching entry is called, so a lookup
  // builds at most that one ship.
  return found == std::end(kShipModules) ? nullptr : &found->record();
}

}  // namespace sortie
