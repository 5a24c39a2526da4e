// The ship modules of the tree, by path and ship id: the table that the engine and the tools
// find ship records in.
#include "Resoruces/Script/Ship/ShipModules.h"

#include <algorithm>

#include "Resoruces/Script/define.h"

namespace sortie {

namespace {

using namespace script;

constexpr ShipModuleEntry kShipModules[] = {
#define SORTIE_SHIP(Name, Folder, ShipId) {Folder #Name, ShipId, &Name##Record},
#include "Resoruces/Script/DefinitionModules.def"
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
