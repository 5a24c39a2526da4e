// What the save fuzz targets share: the live host a restored mission goes on with, which only
// counts the calls it gets, and the modules of the tree that can be played.
#pragma once

#include <string_view>
#include <vector>

#include "host/default_host.h"
#include "host/module_tree.h"

namespace sortie::fuzzing {

class CountingHost final : public DefaultHost {
 public:
  long calls = 0;
  int IsEnd() override { return ++calls, FALSE; }
  int IsMissionStartWaiting() override { return ++calls, FALSE; }
  void SetWait(int) override { ++calls; }
  void CallbackMissionCompete() override { ++calls; }
  void DebugPrint(std::string_view) override { ++calls; }
};

inline std::vector<const MissionModuleEntry*> Playable() {
  std::vector<const MissionModuleEntry*> modules;
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load != nullptr) modules.push_back(&entry);
  }
  return modules;
}

}  // namespace sortie::fuzzing
