// The field modules of the tree, by path.
#include "Resoruces/Script/Field/FieldModules.h"

namespace sortie {

namespace {

constexpr FieldModuleEntry kFieldModules[] = {
#define SORTIE_FIELD(Name, Folder) {Folder #Name, &script::Name},
#include "Resoruces/Script/DefinitionModules.def"
};

}  // namespace

std::span<const FieldModuleEntry> FieldModules() {
  return kFieldModules;
}

}  // namespace sortie
