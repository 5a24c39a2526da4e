// Missions 3-1 to 4-1 played whole on the reference host under its named scenarios.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/module_tree.h"
#include "sim/play.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

struct PlayCase {
  const char* module;
  // Rows with false are skipped by the escort-lost test but still run under clear and timeout.
  bool escorted;
};
constexpr PlayCase kChapter3[] = {
    {"Mission0020", true}, {"Mission0021", true}, {"Mission0022", false}, {"Mission0023", true},
    {"Mission0024", true}, {"Mission0025", true}, {"Mission0030", false},
};

// Throws on an unknown module name, so the running test fails with the lookup's own error text.
// The preset must be a name ScenarioPreset knows, because its result is dereferenced directly.
PlayResult PlayModule(std::string_view module, std::string_view preset, bool debug = false) {
  std::string error;
  const MissionModuleEntry* entry = FindModule(MissionModules(), module, error);
  if (entry == nullptr) throw std::runtime_error(error);
  // Works on a copy, so setting debug here does not alter the preset.
  Scenario scenario = *ScenarioPreset(preset);
  scenario.debug = debug;
  // The escort-lost test searches result.calls, so the calls have to be recorded.
  return Play(*entry, scenario, PlayOptions{.recordCalls = true});
}

TEST(Chapter3Play, EachModuleReachesTheOutcomeOfEachScenario) {
  for (const PlayCase& c : kChapter3) {
    for (const bool debug : {false, true}) {
      const std::string name = std::string(c.module) + (debug ? " debug" : "");
      const PlayResult cleared = PlayModule(c.module, "clear", debug);
      EXPECT_TRUE(cleared.Ok()) << name << ": " << cleared.Problem();
      EXPECT_EQ(cleared.outcome, Outcome::Completed) << name;
      EXPECT_EQ(cleared.remarks, 0) << name;
    }
    const PlayResult timedOut = PlayModule(c.module, "timeout");
    EXPECT_TRUE(timedOut.Ok()) << c.module << ": " << timedOut.Problem();
    EXPECT_EQ(timedOut.outcome, Outcome::Failed) << c.module;
    EXPECT_EQ(timedOut.remarks, 0) << c.module;
  }
}

TEST(Chapter3Play, EscortedModulesShowTheirLossTextThenFail) {
  for (const PlayCase& c : kChapter3) {
    if (!c.escorted) continue;
    const PlayResult result = PlayModule(c.module, "escort-lost");
    EXPECT_TRUE(result.Ok()) << c.module << ": " << result.Problem();
    ASSERT_EQ(result.outcome, Outcome::Failed) << c.module;
    // The last message before the failure report is the loss text, held for a message's time.
    const HostCall* lastMessage = nullptr;
    const HostCall* failure = nullptr;
    for (const HostCall& call : result.calls) {
      // Both tests stop matching once failure is set, so a message shown after the first failure
      // report cannot replace the loss text. With messages at frames 100 and 500 and the failure
      // at 830, lastMessage is the one at 500 and the gap is 330.
      if (failure == nullptr && call.Is(Operation::ShowMessage)) lastMessage = &call;
      if (failure == nullptr && call.Is(Operation::SetMissionFailure)) failure = &call;
    }
    ASSERT_NE(lastMessage, nullptr) << c.module;
    // These checks come before the exemption below, so Mission0025 must also show a message and
    // report a failure.
    ASSERT_NE(failure, nullptr) << c.module;
    // 3-6's two fortresses outlast its clock while the player holds back: it fails on time over.
    if (std::string_view(c.module) == "Mission0025") continue;
    EXPECT_EQ(failure->frame - lastMessage->frame, 330) << c.module;
    // Looks for a fragment only, so each module may word its loss text differently.
    EXPECT_NE(lastMessage->As<op::ShowMessage>()->textJp.find("失敗"), std::string::npos)
        << c.module;
  }
}

}  // namespace
}  // namespace sortie::testing
