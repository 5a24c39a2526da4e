// The field modules of the tree, by path.
#include "Resoruces/Script/Field/FieldModules.h"

namespace sortie {

namespace {

constexpr FieldModuleEntry kFieldModules[] = {
    {"Field/FIELD0001", &script::FIELD0001}, {"Field/FIELD0002", &script::FIELD0002},
    {"Field/FIELD0003", &script::FIELD0003}, {"Field/FIELD0004", &script::FIELD0004},
    {"Field/FIELD0005", &script::FIELD0005},
};

}  // namespace

std::span<const FieldModuleEntry> FieldModules() {
  return kFieldModules;
}

}  // namespace sortie
