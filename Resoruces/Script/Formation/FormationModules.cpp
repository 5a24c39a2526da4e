// The formation modules of the tree, by path.
#include "Resoruces/Script/Formation/FormationModules.h"

#include "Resoruces/Script/define.h"

namespace sortie {

// Sets are padded with FORMATION_NONE, so it must equal the host's own constant; if the two drift
// apart, the build stops here.
static_assert(kFormationNone == FORMATION_NONE);

namespace {

constexpr FormationModuleEntry kFormationModules[] = {
    {"Formation/Formation", &script::Formation},
};
// Holds the function's address, so the sets are built on its first call.
constexpr FormationSetModuleEntry kFormationSetModules[] = {
    {"Formation/FormationSet", &script::FormationSet},
};

}  // namespace

std::span<const FormationModuleEntry> FormationModules() {
  return kFormationModules;
}

std::span<const FormationSetModuleEntry> FormationSetModules() {
  return kFormationSetModules;
}

}  // namespace sortie
