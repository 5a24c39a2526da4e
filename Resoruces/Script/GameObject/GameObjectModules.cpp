// The game-object modules of the tree, by path.
#include "Resoruces/Script/GameObject/GameObjectModules.h"

#include "Resoruces/Script/define.h"

namespace sortie {

static_assert(kIndestructibleLife == INVALID);

namespace {

constexpr GameObjectModuleEntry kGameObjectModules[] = {
    {"GameObject/OBJ0001", &script::OBJ0001},
    {"GameObject/OBJ0002", &script::OBJ0002},
};

}  // namespace

std::span<const GameObjectModuleEntry> GameObjectModules() {
  return kGameObjectModules;
}

}  // namespace sortie
