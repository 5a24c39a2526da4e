// An export read back for checking: the files that `sortie export` wrote, edited or not, as
// the records that the checks take, so that hand-edited data is checked as the shipped data is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/check.h"

namespace sortie {

struct ExportedDefinitions {
  // False when `dir` holds no export that can be read: no directory, no index, or an index
  // that is not one; `error` says which, and nothing else is filled in.
  bool read = false;
  std::string error;
  // The records that read back, with define's ids as the shipped data has them (define is not
  // part of an export).
  DefinitionData data;
  std::size_t modules = 0;  // the modules that the index lists, read back or not
  // The modules that do not read back, each a finding by module and key: a file that is
  // missing or not JSON, a key that is no field of the record, a value of the wrong type.
  std::vector<Finding> findings;
};

// The offset of the first byte of `text` that is not UTF-8, or none.
std::optional<std::size_t> FirstNonUtf8(std::string_view text);

// Reads the export in `dir` by its index. A ship's id and whether a mission is listed are the
// shipped module's for a module of the tree; a module of the designer's own takes the number
// of its name and is listed.
ExportedDefinitions ReadExportedDefinitions(const std::filesystem::path& dir);

}  // namespace sortie
