// The ship modules of the tree, as DefinitionModules.def lists them: each module's file defines
// its record.
#pragma once

#include "host/ship_definition.h"

namespace sortie::script {

#define SORTIE_SHIP(Name, Folder, ShipId) const ShipDefinition& Name##Record();
#include "Resoruces/Script/DefinitionModules.def"

}  // namespace sortie::script
