// The tests' way to a mission module of the tree: by its path or bare name, as the command
// finds it ("Mission0003", "Mission/Mission/backup/Mission0020").
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "host/module_tree.h"

namespace sortie::testing {

// The module; throws, naming what is wrong, when the tree has no such module.
inline const MissionModuleEntry& Entry(std::string_view name) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
  if (entry == nullptr) throw std::runtime_error(error);
  return *entry;
}

}  // namespace sortie::testing
