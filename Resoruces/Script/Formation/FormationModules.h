// The formation modules: each file defines the function that gives its record.
#pragma once

#include "host/formation.h"

namespace sortie::script {

#define SORTIE_FORMATION(Name, Folder) const FormationModule& Name();
#define SORTIE_FORMATION_SET(Name, Folder) const FormationSetModule& Name();
#include "Resoruces/Script/DefinitionModules.def"

}  // namespace sortie::script
