/*
 * Turns what a person typed into one mission module, or into an error line that says why it could
 * not. FindMission normalizes the typed name, ranks each entry through Match and keeps only the
 * entries that share the best rank. One survivor is the answer, while several give an ambiguity
 * message listing their paths. With none, the aliases of the entries are compared with the typed
 * name to suggest up to three modules.
 */
#include "cli/mission_names.h"

#include <vector>

#include "cli/suggest.h"
#include "host/define_names.h"

namespace sortie::cli {

std::string ShortLabel(std::string_view label) {
  std::string_view core = label;
  if (const std::size_t open = core.find('('); open != std::string_view::npos) {
    core = core.substr(0, open);
  }
  while (!core.empty() && core.back() == ' ')
    core.remove_suffix(1);
  constexpr std::string_view kPrefix = "MISSION ";
  // The prefix goes only if something follows it: "MISSION 3-3(Sub Mission)" is cut to "MISSION
  // 3-3", then "3-3". Without the prefix the whole label comes back, parentheses included.
  if (core.size() > kPrefix.size() && Lowered(core.substr(0, kPrefix.size())) == "mission ") {
    return std::string(core.substr(kPrefix.size()));
  }
  return std::string(label);
}

namespace {

std::string_view IdName(const MissionModuleEntry& entry) {
  return ValueName(Family::MissionId, entry.header().id);
}

// How one entry answers to a name, from the surest way to the loosest; 0: it does not.
int Match(const MissionModuleEntry& entry, const std::string& lower) {
  if (entry.path == lower) return 1;
  if (Lowered(entry.path) == lower) return 2;
  if (Lowered(BareName(entry.path)) == lower) return 3;
  if (const std::string_view id = IdName(entry); !id.empty() && Lowered(id) == lower) return 4;
  const std::string& label = entry.header().missionLabel_en;
  // "MISSION 3-3(Sub Mission)" answers to its full text, to "3-3" and to "mission 3-3", in any
  // letter case.
  if (!label.empty() && (Lowered(label) == lower || Lowered(ShortLabel(label)) == lower ||
                         Lowered("mission " + ShortLabel(label)) == lower)) {
    return 5;
  }
  return 0;
}

}  // namespace

const MissionModuleEntry* FindMission(std::string_view name, std::string& error,
                                      std::span<const MissionModuleEntry> missions) {
  if (missions.empty()) missions = MissionModules();
  std::string lower = Lowered(name);
  // "MISSION  1-1" and " 1-1 " as typed between quotes.
  std::string squeezed;
  for (const char c : lower) {
    if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
    squeezed += c;
  }
  while (!squeezed.empty() && squeezed.back() == ' ')
    squeezed.pop_back();
  std::vector<const MissionModuleEntry*> found;
  int best = 0;
  for (const MissionModuleEntry& entry : missions) {
    // The exact path is tested on the name as typed, so it outranks a path that differs only in
    // letter case.
    const int how = entry.path == name ? 1 : Match(entry, squeezed);
    // A lower rank is a surer match: ranks 5, 3, 5 in turn leave only the second entry, while
    // equal ranks pile up as an ambiguity.
    if (how == 0 || (best != 0 && how > best)) continue;
    if (how < best) found.clear();
    best = how;
    found.push_back(&entry);
  }
  if (found.size() == 1) return found.front();
  if (found.size() > 1) {
    error = "the name '" + std::string(name) + "' is ambiguous: it names";
    for (std::size_t i = 0; i < found.size(); ++i) {
      error += i == 0 ? " " : i + 1 == found.size() ? " and " : ", ";
      error += std::string(found[i]->path);
      if (const std::string_view id = IdName(*found[i]); !id.empty()) {
        error += " (" + std::string(id) + ")";
      }
    }
    error += "; give its path";
    return nullptr;
  }
  // The names there are, in the ways people give them, each standing for its module's bare
  // name in the suggestion.
  std::vector<std::string> names;
  // Runs parallel to `names`: bare[i] is the module that names[i] belongs to, so both must grow
  // together.
  std::vector<std::string> bare;
  for (const MissionModuleEntry& entry : missions) {
    const std::string module(BareName(entry.path));
    for (std::string alias :
         {module, std::string(entry.path), std::string(IdName(entry)),
          ShortLabel(entry.header().missionLabel_en), entry.header().missionLabel_en}) {
      if (alias.empty()) continue;
      names.push_back(std::move(alias));
      bare.push_back(module);
    }
  }
  std::vector<std::string> nearest;
  std::vector<std::string> offeredModules;
  for (const std::string& near : NearestNames(name, names, names.size())) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] != near) continue;
      bool offered = false;
      for (const std::string& module : offeredModules)
        offered = offered || module == bare[i];
      // The limit counts modules, not aliases, so one mission's path and label cannot use up two
      // suggestions.
      if (!offered && nearest.size() < 3) {
        nearest.push_back(near);
        offeredModules.push_back(bare[i]);
      }
      // An alias shared by several modules counts for the first one listed.
      break;
    }
  }
  error = "unknown module '" + std::string(name) + "'";
  if (!nearest.empty()) error += "; did you mean " + JoinNames(nearest, true) + "?";
  error += " (sortie list names every mission)";
  return nullptr;
}

}  // namespace sortie::cli
