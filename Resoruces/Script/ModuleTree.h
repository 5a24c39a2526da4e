// The loaders and headers of the mission modules, one pair for each module file of the list
// Mission/MissionModules.def.
// (Resoruces/ is spelt as the engine's asset tree spells it, and stays so: the engine finds
// the modules by these paths.)
#pragma once

#include <memory>

#include "host/mission_definition.h"
#include "host/mission_host.h"
#include "host/mission_module.h"
#include "host/module_tree.h"

namespace sortie::script {

// The two functions that each mission module's file defines: its header and its loader.
#define SORTIE_MISSION(Name, Folder, Listed, Ending) \
  const ::sortie::MissionDefinition& Name##Header(); \
  std::unique_ptr<::sortie::MissionModule> Load##Name(::sortie::MissionHost& host);
#include "Resoruces/Script/Mission/MissionModules.def"
#undef SORTIE_MISSION

}  // namespace sortie::script
