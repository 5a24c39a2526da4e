// The game-object modules: each file defines the function that gives its record.
#pragma once

#include "host/game_object_definition.h"

namespace sortie::script {

const GameObjectDefinition& OBJ0001();
const GameObjectDefinition& OBJ0002();

}  // namespace sortie::script
