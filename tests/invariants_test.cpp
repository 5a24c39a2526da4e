// The rules a mission keeps at its end, judged from the calls alone: a table of call
// sequences, each with the breaks the checker must find.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/invariants.h"

namespace sortie::testing {
namespace {

// Replays hand-written host calls through an InvariantChecker, with no mission or engine running,
// and compares the breaks it finds with the expected ones. Each table row becomes one test: its
// steps are turned into HostCalls and observed in order, then the checker is told the last frame
// and its breaks are read. Steps must therefore be listed in frame order.
struct Step {
  long frame;
  Operation op;
  // Any negative value leaves the call's result unset, while 0 is still recorded as an answer of
  // FALSE.
  int isEnd = -1;  // for IsEnd: its answer
};

struct EndCase {
  const char* name;
  std::vector<Step> steps;
  long lastFrame;
  // Matched against "frame: text", so a fragment starting "18: " also pins the frame. An empty
  // list means the sequence must pass.
  std::vector<std::string> breaks;  // a fragment of each break, in order
};

HostCall Call(const Step& step) {
  HostCall call;
  call.frame = step.frame;
  call.code = step.op;
  if (step.isEnd >= 0) call.result = CallValue::Int(step.isEnd);
  return call;
}

class EndRules : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndRules, OneCompletionReportOnEveryTickAndNothingElse) {
  const EndCase& c = GetParam();
  InvariantChecker checker;
  for (const Step& step : c.steps)
    checker.Observe(Call(step));
  checker.Finish(c.lastFrame);
  std::vector<std::string> texts;
  for (const InvariantBreak& b : checker.Breaks())
    texts.push_back(std::to_string(b.frame) + ": " + b.text);
  // Stops the test on a count mismatch, since the loop below indexes c.breaks by the position in
  // texts.
  ASSERT_EQ(texts.size(), c.breaks.size()) << ::testing::PrintToString(texts);
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_NE(texts[i].find(c.breaks[i]), std::string::npos) << texts[i];
}

constexpr Operation kComplete = Operation::CallbackMissionCompete;

// Ticks in these rows fall every six frames. Reports at 12 and 24 thus leave a break at 18, and an
// end seen at frame 14 is first reported at 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndRules,
    ::testing::Values(
        EndCase{"OnceOnEveryTick", {{12, kComplete}, {18, kComplete}, {24, kComplete}}, 24, {}},
        EndCase{"TwiceOnTheFirstTick",
                {{12, kComplete}, {12, kComplete}, {18, kComplete}},
                18,
                {"12: frame 12 reported 2 CallbackMissionCompete calls, not one"}},
        EndCase{"TwiceOnALaterTick",
                {{12, kComplete}, {18, kComplete}, {18, kComplete}, {24, kComplete}},
                24,
                {"18: the tick at frame 18 after the end reported 2"}},
        EndCase{"TwiceOnTheLastTick",
                {{12, kComplete}, {18, kComplete}, {18, kComplete}},
                18,
                {"18: the tick at frame 18 after the end reported 2"}},
        EndCase{"TwiceOnTheTickThatSawTheEnd",
                {{12, Operation::IsEnd, TRUE}, {12, kComplete}, {12, kComplete}, {18, kComplete}},
                18,
                {"12: frame 12 reported 2"}},
        EndCase{"TwiceAfterAnEndSeenBetweenTicks",
                {{14, Operation::IsEnd, TRUE}, {18, kComplete}, {18, kComplete}},
                18,
                {"18: the tick at frame 18 after the end reported 2"}},
        EndCase{"ATickMissed",
                {{12, kComplete}, {24, kComplete}},
                24,
                {"18: the tick at frame 18 after the end reported 0"}},
        EndCase{"AnotherCallAfterTheCompletion",
                {{12, kComplete}, {15, Operation::ShowTerop}, {18, kComplete}},
                18,
                {"15: ShowTerop was called after the script reported its completion"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sortie::testing
