// The "where" of a parked wait names plain routines: no template arguments and no namespaces,
// which compilers write differently (g++ spells out a template's arguments in a routine's
// name, clang++ does not), so that a trace is the same bytes whichever compiler built it.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "host/module_tree.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

TEST(WaitWhere, EveryMissionNamesItsRoutinesAlikeOnEveryCompiler) {
  // "Mission0010 > PhaseTask_0001 > Chase > DestroyTargets > SetWaitOrExit(6)".
  const std::regex plain(R"(\w+( > \w+)* > \w+\(\d+\))");
  int runs = 0;
  for (const MissionModuleEntry& entry : MissionModules()) {
    if (entry.load == nullptr) continue;
    for (std::string_view preset : ScenarioPresetNames()) {
      const PlayResult result = Play(entry, *ScenarioPreset(preset), {.recordCalls = true});
      ++runs;
      for (const HostCall& call : result.calls) {
        if (!call.Is(Operation::SetWait)) continue;
        ASSERT_TRUE(std::regex_match(call.where, plain))
            << entry.path << " under " << preset << ": " << call.where;
      }
    }
  }
  EXPECT_GT(runs, 80);
}

}  // namespace
}  // namespace sortie::testing
