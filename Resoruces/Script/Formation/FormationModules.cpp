// The formation modules of the tree, by path.
#include "Resoruces/Script/Formation/FormationModules.h"

#include "Resoruces/Script/define.h"

namespace sortie {

// FormationSet pads with FORMATION_NONE, so the two constants must agree; a mismatch stops the
// build.
static_assert(kFormationNone == FORMATION_NONE);

namespace {

// Each list line becomes a path, the folder literal joined to the module's name, and a function
// address; no record is built here.
constexpr FormationModuleEntry kFormationModules[] = {
#define SORTIE_FORMATION(Name, Folder) {Folder #Name, &script::Name},
#include "Resoruces/Script/DefinitionModules.def"
};
constexpr FormationSetModuleEntry kFormationSetModules[] = {
#define SORTIE_FORMATION_SET(Name, Folder) {Folder #Name, &script::Name},
#include "Resoruces/Script/DefinitionModules.def"
};

}  // namespace

std::span<const FormationModuleEntry> FormationModules() {
  return kFormationModules;
}

std::span<const FormationSetModuleEntry> FormationSetModules() {
  return kFormationSetModules;
}

}  // namespace sortie
