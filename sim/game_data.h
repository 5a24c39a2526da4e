// The game's data that one run plays on: the records of the module tree, or an edited copy of
// them that a designer gives in their place. A run that is handed none plays on the tree's own
// records; one that is handed a GameData asks it for every record it uses (a ship kind's
// stats, a mission's header), so that edited data changes the battle without a rebuild.
//
// A GameData is a plain value owned by whoever made it (a command, a test, a sweep's worker);
// nothing in it is shared between runs, and many runs may read one at once, since it is never
// changed once made.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/mission_definition.h"
#include "host/module_tree.h"
#include "host/ship_definition.h"

namespace sortie {

class GameData {
 public:
  // The tree's own data, changed in nothing.
  GameData() = default;
  // Data that replaces records of the tree; `source` says where it came from, in the words a
  // trace's first line and a report's header use ("export 'my-data'").
  explicit GameData(std::string source) : source_(std::move(source)) {}

  // Where the data came from; empty for the tree's own.
  const std::string& Source() const { return source_; }
  bool Replaced() const { return !source_.empty(); }

  // The record of a SHIP_ID_ value: the one given in place of the tree's, else the tree's own;
  // null for a value that has neither.
  const ShipDefinition* Ship(int shipId) const;
  // The header that a mission module plays with: the one given for its path, else its own.
  const MissionDefinition& Header(const MissionModuleEntry& entry) const;
  // The header given for a module path, or null.
  const MissionDefinition* GivenHeader(std::string_view module) const;

  void SetShip(int shipId, ShipDefinition record) { ships_[shipId] = std::move(record); }
  void SetHeader(std::string module, MissionDefinition header) {
    headers_[std::move(module)] = std::move(header);
  }

 private:
  std::string source_;
  std::map<int, ShipDefinition> ships_;
  std::map<std::string, MissionDefinition, std::less<>> headers_;
};

// The record of a ship kind from `data` when given, else from the tree.
inline const ShipDefinition* ShipRecordIn(const GameData* data, int shipId) {
  return data != nullptr ? data->Ship(shipId) : FindShipRecord(shipId);
}

// A mission's header from `data` when given, else the module's own.
inline const MissionDefinition& HeaderIn(const GameData* data, const MissionModuleEntry& entry) {
  return data != nullptr ? data->Header(entry) : entry.header();
}

}  // namespace sortie
