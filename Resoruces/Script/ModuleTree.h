// The loaders and headers of the mission modules, one pair for each module file.
#pragma once

#include <memory>

#include "host/mission_definition.h"
#include "host/mission_host.h"
#include "host/mission_module.h"
#include "host/module_tree.h"

// Declares the two functions that a mission module's file defines: its header and its
// loader. A module whose phases are not built yet has no loader.
#define SORTIE_MISSION_MODULE(Name)                  \
  const ::sortie::MissionDefinition& Name##Header(); \
  std::unique_ptr<::sortie::MissionModule> Load##Name(::sortie::MissionHost& host);
#define SORTIE_MISSION_HEADER_ONLY(Name) const ::sortie::MissionDefinition& Name##Header();

namespace sortie::script {

SORTIE_MISSION_MODULE(Mission0000)
SORTIE_MISSION_MODULE(Mission0001)
SORTIE_MISSION_MODULE(Mission0002)
SORTIE_MISSION_MODULE(Mission0003)
SORTIE_MISSION_MODULE(Mission0004)
SORTIE_MISSION_MODULE(Mission0005)
SORTIE_MISSION_MODULE(Mission0006)
SORTIE_MISSION_MODULE(Mission0007)
SORTIE_MISSION_MODULE(Mission0008)
SORTIE_MISSION_MODULE(Mission0009)
SORTIE_MISSION_MODULE(Mission0010)
SORTIE_MISSION_MODULE(MissionTemplate)
SORTIE_MISSION_MODULE(Mission0011)
SORTIE_MISSION_MODULE(Mission0012)
SORTIE_MISSION_MODULE(Mission0013)
SORTIE_MISSION_MODULE(Mission0014)
SORTIE_MISSION_MODULE(Mission0020)
SORTIE_MISSION_MODULE(Mission0021)
SORTIE_MISSION_MODULE(Mission0022)
SORTIE_MISSION_MODULE(Mission0023)
SORTIE_MISSION_MODULE(Mission0024)
SORTIE_MISSION_MODULE(Mission0025)
SORTIE_MISSION_MODULE(Mission0030)

}  // namespace sortie::script
