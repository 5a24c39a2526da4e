// The field modules: each file defines the function that gives its record.
#pragma once

#include "host/field_definition.h"

namespace sortie::script {

#define SORTIE_FIELD(Name, Folder) const FieldDefinition& Name();
#include "Resoruces/Script/DefinitionModules.def"

}  // namespace sortie::script
