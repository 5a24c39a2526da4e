// Missions as designers name them, wherever a command takes one: the module's path
// ("Mission/Mission/Mission0003"), its bare name in any letter case ("mission0003"), the id its
// header defines ("MISSION_0003") and its label ("MISSION 1-1", or "1-1").
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/module_tree.h"

namespace sortie::cli {

// The mission module that `name` names. On failure gives null and says why in `error`: no
// mission by that name, with the nearest names ("unknown module 'Mision0002'; did you mean
// 'Mission0002'?"), or a name that several missions answer to, with each of them.
// `missions`: the tree's mission modules unless given.
const MissionModuleEntry* FindMission(std::string_view name, std::string& error,
                                      std::span<const MissionModuleEntry> missions = {});

// "1-1" of "MISSION 1-1", "3-3" of "MISSION 3-3(Sub Mission)"; the label as it is otherwise.
std::string ShortLabel(std::string_view label);

}  // namespace sortie::cli
