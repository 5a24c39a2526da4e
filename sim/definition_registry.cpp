#include "sim/definition_registry.h"

namespace sortie {

std::vector<DefinitionEntry> DefinitionModules() {
  std::vector<DefinitionEntry> entries;
  // Each kind appends its modules here.
  return entries;
}

}  // namespace sortie
