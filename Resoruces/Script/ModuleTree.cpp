// The mission modules of the tree, by path. Each module's own file defines its header and
// its loader.
#include "Resoruces/Script/ModuleTree.h"

namespace sortie {

namespace {

constexpr MissionModuleEntry kMissionModules[] = {
    {"Mission/Mission/Mission0000", &script::Mission0000Header, &script::LoadMission0000},
    {"Mission/Mission/Mission0002", &script::Mission0002Header, &script::LoadMission0002},
    {"Mission/Mission/MissionTemplate", &script::MissionTemplateHeader,
     &script::LoadMissionTemplate, false},
};

}  // namespace

std::span<const MissionModuleEntry> MissionModules() { return kMissionModules; }

}  // namespace sortie
