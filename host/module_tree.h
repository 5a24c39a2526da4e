// The module tree: modules found by their path ("Mission/Mission/Mission0003") or, when it
// is unique, by their bare name ("Mission0003").
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/mission_definition.h"
#include "host/mission_host.h"
#include "host/mission_module.h"

namespace sortie {

// A mission module of the tree. `load` makes a fresh instance with its own script state,
// bound to the engine's table; it is null while the module's phases are not built yet (the
// header is listed all the same).
struct MissionModuleEntry {
  std::string_view path;
  const MissionDefinition& (*header)();
  std::unique_ptr<MissionModule> (*load)(MissionHost& host) = nullptr;
  // False for the template, the skeleton for new missions: it can be played but is not a
  // mission of the game's list.
  bool listed = true;
  // The identity of the module's build: a hash over its source file and the sources of the
  // runtime it runs on (CommonFunction, the shared steps, the script thread and the driver),
  // made by the build. A save records it, as information: whether a save restores is decided by
  // its replay (host/mission_save.h). 0 for a module that is not of the tree.
  std::uint64_t buildIdentity = 0;
};

// Every mission module, in the order of the tree's folders.
std::span<const MissionModuleEntry> MissionModules();

// The last part of a path: "Mission0003" of "Mission/Mission/Mission0003".
constexpr std::string_view BareName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Levenshtein distance, for suggesting the names nearest to one that is not in the tree.
std::size_t EditDistance(std::string_view a, std::string_view b);

// Finds an entry (anything with a `path`) by its path or its unique bare name. On failure
// gives null and says why in `error`: unknown (with the nearest names) or ambiguous.
template <class Entry>
const Entry* FindModule(std::span<const Entry> entries, std::string_view name, std::string& error) {
  const Entry* bare = nullptr;
  int bareMatches = 0;
  for (const Entry& entry : entries) {
    if (entry.path == name) return &entry;
    if (BareName(entry.path) == name) {
      bare = &entry;
      ++bareMatches;
    }
  }
  if (bareMatches == 1) return bare;
  if (bareMatches > 1) {
    error = "module name '";
    error += name;
    error += "' is ambiguous; give its path:";
    for (const Entry& entry : entries) {
      if (BareName(entry.path) == name) {
        error += ' ';
        error += entry.path;
      }
    }
    return nullptr;
  }
  // Suggest the (up to three) nearest bare names.
  std::string_view best[3];
  std::size_t bestDistance[3] = {~std::size_t{0}, ~std::size_t{0}, ~std::size_t{0}};
  for (const Entry& entry : entries) {
    const std::size_t d =
        std::min(EditDistance(name, BareName(entry.path)), EditDistance(name, entry.path));
    for (int slot = 0; slot < 3; ++slot) {
      if (d < bestDistance[slot]) {
        for (int move = 2; move > slot; --move) {
          best[move] = best[move - 1];
          bestDistance[move] = bestDistance[move - 1];
        }
        best[slot] = entry.path;
        bestDistance[slot] = d;
        break;
      }
    }
  }
  error = "unknown module '";
  error += name;
  error += '\'';
  if (!best[0].empty()) {
    error += "; nearest:";
    for (int slot = 0; slot < 3 && !best[slot].empty(); ++slot) {
      error += slot == 0 ? " " : ", ";
      error += best[slot];
    }
  }
  return nullptr;
}

}  // namespace sortie
