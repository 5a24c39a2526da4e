/*
 * Looks among the replacements first and falls back to the tree's own records; a replacement is
 * handed out as a pointer or reference into the maps, valid only while the GameData lives.
 */
#include "sim/game_data.h"

namespace sortie {

const ShipDefinition* GameData::Ship(int shipId) const {
  const auto found = ships_.find(shipId);
  return found != ships_.end() ? &found->second : FindShipRecord(shipId);
}

const MissionDefinition* GameData::GivenHeader(std::string_view module) const {
  const auto found = headers_.find(module);
  return found != headers_.end() ? &found->second : nullptr;
}

const MissionDefinition& GameData::Header(const MissionModuleEntry& entry) const {
  const MissionDefinition* given = GivenHeader(entry.path);
  return given != nullptr ? *given : entry.header();
}

}  // namespace sortie
