// An edited export checked as a whole: read by its index, then every check of the definition
// data, then the records that nothing but a mission's code could name. `sortie check DIR` says
// what this finds, and every command that takes `--data DIR` refuses data with findings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/check.h"
#include "data/export_check.h"

namespace sortie {

// Everything `sortie check DIR` says of an export.
struct ExportCheck {
  ExportedDefinitions exported;  // read false: no export to check (exported.error says why)
  // What did not read back, then what the checks find.
  std::vector<Finding> findings;
  // Records that are fine but that nothing in the data can name, only a mission's code (a new
  // ship kind, a new mission module): one line each, no finding.
  std::vector<Finding> notes;
};
ExportCheck CheckExport(const std::filesystem::path& dir);

// The notes of CheckExport for data already read.
std::vector<Finding> UnusedRecords(const DefinitionData& data);

// How a run names an export it plays on: "export 'DIR'", in UTF-8.
std::string ExportSource(const std::filesystem::path& dir);

}  // namespace sortie
