#include "sim/definition_registry.h"

#include "sim/ship_text.h"

namespace sortie {

std::vector<DefinitionEntry> DefinitionModules() {
  std::vector<DefinitionEntry> entries;
  // Each kind appends its modules here.
  AddShipDefinitions(entries);
  return entries;
}

}  // namespace sortie
