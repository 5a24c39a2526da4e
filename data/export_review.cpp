/*
 * Reads an export once and runs that same data through the definition checks, then through a
 * search for records that no mission data can place or list.
 */
#include "data/export_review.h"

#include <set>

#include "data/export.h"
#include "host/module_tree.h"
#include "util/quoting.h"

namespace sortie {

std::vector<Finding> UnusedRecords(const DefinitionData& data) {
  std::vector<Finding> notes;
  std::set<int> placeable;
  // The test is by id, not by module path: a new ship module whose number is already one of these
  // ids gets no note.
  for (const NamedValue& id : data.shipIds)
    placeable.insert(id.value);
  for (const ShipRecord& ship : data.ships) {
    if (placeable.contains(ship.shipId)) continue;
    notes.push_back({ship.module, "",
                     "is a new ship kind (" + std::to_string(ship.shipId) +
                         "): it is read, but no mission's ship table can place it; only a "
                         "mission's code names ship kinds"});
  }
  std::set<std::string_view> tree;
  for (const MissionModuleEntry& entry : MissionModules())
    tree.insert(entry.path);
  for (const MissionRecord& mission : data.missions) {
    if (tree.contains(mission.module)) continue;
    notes.push_back({mission.module, "",
                     "is a new mission module: its header is read and checked, but nothing can "
                     "list or play it, since a mission's phases are its code"});
  }
  return notes;
}

ExportCheck CheckExport(const std::filesystem::path& dir) {
  ExportCheck check;
  check.exported = ReadExportedDefinitions(dir);
  // Findings are still empty here, so a caller must look at exported.read before taking an empty
  // list for a pass.
  if (!check.exported.read) return check;
  // Copied rather than moved, so exported keeps its own list of what did not read back.
  check.findings = check.exported.findings;
  for (Finding& finding : CheckDefinitions(check.exported.data))
    check.findings.push_back(std::move(finding));
  check.notes = UnusedRecords(check.exported.data);
  return check;
}

std::string ExportSource(const std::filesystem::path& dir) {
  return "export " + util::QuotedPath(dir);
}

}  // namespace sortie
