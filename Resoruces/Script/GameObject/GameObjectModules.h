// The game-object modules: each file defines the function that gives its record.
#pragma once

#include "host/game_object_definition.h"

namespace sortie::script {

#define SORTIE_GAME_OBJECT(Name, Folder) const GameObjectDefinition& Name();
#include "Resoruces/Script/DefinitionModules.def"

}  // namespace sortie::script
