// The game-object modules of the tree, by path.
#include "Resoruces/Script/GameObject/GameObjectModules.h"

#include "Resoruces/Script/define.h"

namespace sortie {

static_assert(kIndestructibleLife == INVALID);

namespace {

constexpr GameObjectModuleEntry kGameObjectModules[] = {
#define SORTIE_GAME_OBJECT(Name, Folder) {Folder #Name, &script::Name},
#include "Resoruces/Script/DefinitionModules.def"
};

}  // namespace

std::span<const GameObjectModuleEntry> GameObjectModules() {
  return kGameObjectModules;
}

}  // namespace sortie
