// The mission modules of the tree, by path. Each module's own file defines its header and
// its loader.
#include "Resoruces/Script/ModuleTree.h"

namespace sortie {

namespace {

constexpr MissionModuleEntry kMissionModules[] = {
    {"Mission/Mission/Mission0000", &script::Mission0000Header, &script::LoadMission0000},
    {"Mission/Mission/Mission0001", &script::Mission0001Header, &script::LoadMission0001},
    {"Mission/Mission/Mission0002", &script::Mission0002Header, &script::LoadMission0002},
    {"Mission/Mission/Mission0003", &script::Mission0003Header, &script::LoadMission0003},
    {"Mission/Mission/Mission0004", &script::Mission0004Header, &script::LoadMission0004},
    {"Mission/Mission/Mission0005", &script::Mission0005Header, &script::LoadMission0005},
    {"Mission/Mission/Mission0006", &script::Mission0006Header, &script::LoadMission0006},
    {"Mission/Mission/Mission0007", &script::Mission0007Header, &script::LoadMission0007},
    {"Mission/Mission/Mission0008", &script::Mission0008Header, &script::LoadMission0008},
    {"Mission/Mission/Mission0009", &script::Mission0009Header, &script::LoadMission0009},
    {"Mission/Mission/Mission0010", &script::Mission0010Header, &script::LoadMission0010},
    {"Mission/Mission/MissionTemplate", &script::MissionTemplateHeader,
     &script::LoadMissionTemplate, false},
    {"Mission/Mission/backup/Mission0011", &script::Mission0011Header, &script::LoadMission0011},
    {"Mission/Mission/backup/Mission0012", &script::Mission0012Header, &script::LoadMission0012},
    {"Mission/Mission/backup/Mission0013", &script::Mission0013Header, &script::LoadMission0013},
    {"Mission/Mission/backup/Mission0014", &script::Mission0014Header, &script::LoadMission0014},
    {"Mission/Mission/backup/Mission0020", &script::Mission0020Header, &script::LoadMission0020},
    {"Mission/Mission/backup/Mission0021", &script::Mission0021Header, &script::LoadMission0021},
    {"Mission/Mission/backup/Mission0022", &script::Mission0022Header, &script::LoadMission0022},
    {"Mission/Mission/backup/Mission0023", &script::Mission0023Header, &script::LoadMission0023},
    {"Mission/Mission/backup/Mission0024", &script::Mission0024Header, &script::LoadMission0024},
    {"Mission/Mission/backup/Mission0025", &script::Mission0025Header, &script::LoadMission0025},
    {"Mission/Mission/backup/Mission0030", &script::Mission0030Header, &script::LoadMission0030},
};

}  // namespace

// The span is a view, not a copy: it points into the constant table, which has static storage, so
// callers may keep it.
std::span<const MissionModuleEntry> MissionModules() {
  // The length comes from the array's type, now 23, so a new row needs no count changed here.
  return kMissionModules;
}

}  // namespace sortie
