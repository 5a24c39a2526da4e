#include "data/definition_registry.h"

#include "data/definition_text.h"
#include "data/ship_text.h"

namespace sortie {

std::vector<DefinitionEntry> DefinitionModules() {
  std::vector<DefinitionEntry> entries;
  // Each kind appends its modules here.
  AddShipDefinitions(entries);
  AddBattlefieldAndMenuModules(entries);
  return entries;
}

}  // namespace sortie
