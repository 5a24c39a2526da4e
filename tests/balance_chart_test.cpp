// The balance outputs: the text table's columns and the JSON's plays say what each row and each
// seed's play holds; a failed play's margin is what its clock had left when it failed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "report/balance_chart.h"
#include "sim/balance.h"
#include "sim/scenario.h"

namespace sortie::testing {
namespace {

// The words of the text table's line that begins with `label`.
std::vector<std::string> Columns(const std::string& table, const std::string& label) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(label + " ")) continue;
    std::istringstream words(line);
    std::vector<std::string> columns;
    for (std::string word; words >> word;)
      columns.push_back(word);
    return columns;
  }
  return {};
}

TEST(BalanceChart, TableAndJsonGiveEachFigureInItsPlaceAndEachSeedsOwnReason) {
  BalanceRow cleared;
  cleared.module = "Mission/Mission/Mission0003";
  cleared.label = "1-1";
  cleared.outcome = Outcome::Completed;
  cleared.endSeconds = 100;
  cleared.clearSeconds = 100;
  cleared.clockSeconds = 270;
  cleared.marginSeconds = 170;
  cleared.usedShare = 100.0 / 270.0;
  cleared.hullShare = 0.5;
  cleared.seeds = 3;
  cleared.cleared = 1;
  cleared.plays = {{0, Outcome::Completed, FailureCause::None, 6000, 0.5},
                   {1, Outcome::Failed, FailureCause::TimeOver, 16200, 0.25},
                   {2, Outcome::Failed, FailureCause::EscortsLost, 9000, 0.75}};
  BalanceRow failed = cleared;
  failed.label = "1-2";
  failed.outcome = Outcome::Failed;
  failed.cause = FailureCause::EscortsLost;
  failed.endSeconds = 90;
  failed.clearSeconds = -1;
  failed.clockSeconds = 300;
  failed.marginSeconds = 45;
  failed.usedShare = 0.85;
  const BalanceRow rows[] = {cleared, failed};

  std::ostringstream text;
  WriteBalanceText(text, rows);
  // mission, level, outcome, end s, clock s, used, margin s, escorts, hull, cleared
  EXPECT_EQ(Columns(text.str(), "1-1"),
            (std::vector<std::string>{"1-1", "1", "cleared", "100.0", "270.0", "37%", "+170.0", "-",
                                      "50%", "1/3"}))
      << text.str();
  EXPECT_EQ(Columns(text.str(), "1-2"),
            (std::vector<std::string>{"1-2", "1", "failed:", "escorts", "lost", "90.0", "300.0",
                                      "85%", "45.0", "-", "50%", "1/3"}))
      << text.str();

  std::ostringstream json;
  WriteBalanceJson(json, rows);
  const nlohmann::json missions = nlohmann::json::parse(json.str())["missions"];
  ASSERT_EQ(missions.size(), 2u);
  EXPECT_EQ(missions[0]["clock_seconds"], 270.0);
  EXPECT_EQ(missions[0]["margin_seconds"], 170.0);
  EXPECT_EQ(missions[0]["reason"], nullptr);
  EXPECT_EQ(missions[1]["reason"], "escorts lost");
  const nlohmann::json& plays = missions[0]["plays"];
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0]["reason"], nullptr);
  EXPECT_EQ(plays[1]["reason"], "time over");
  EXPECT_EQ(plays[2]["reason"], "escorts lost");
  EXPECT_EQ(plays[1]["outcome"], "failed");
  EXPECT_EQ(plays[2]["end_frame"], 9000);
  EXPECT_EQ(plays[2]["hull_share"], 0.75);
}

// A play that fails while its clock runs on (escorts or a fortress lost, the host ending the
// mission later): its margin is what the clock had left at the failure, not at the end. The
// first such play of the escort missions at a level above theirs.
TEST(BalanceChart, AFailedPlaysMarginStopsAtTheFailure) {
  for (const char* name : {"Mission0014", "Mission0023", "Mission0024", "Mission0020"}) {
    std::string error;
    const MissionModuleEntry* entry = FindModule(MissionModules(), name, error);
    ASSERT_NE(entry, nullptr) << error;
    for (const int level : {10, 15, 25, 40, 99}) {
      const BalanceRow row = MeasureMission(*entry, level, 1);
      if (row.cause != FailureCause::EscortsLost && row.cause != FailureCause::FortressLost) {
        continue;
      }
      Scenario scenario = *ScenarioPreset("clear");
      scenario.playerLevel = level;
      long leftAtFailure = -1;
      long leftAtEnd = -1;
      Play(*entry, scenario, PlayOptions{.sample = [&](const ReferenceHost& host) {
        if (!host.ClockSet()) return;
        if (leftAtFailure < 0 && host.FailureReported()) {
          leftAtFailure = host.ClockRemaining();
        }
        leftAtEnd = host.ClockRemaining();
      }});
      SCOPED_TRACE(std::string(name) + " at level " + std::to_string(level));
      ASSERT_GE(leftAtFailure, 0);
      ASSERT_LT(leftAtEnd, leftAtFailure) << "the clock stopped at the failure: nothing to tell";
      EXPECT_DOUBLE_EQ(row.marginSeconds, static_cast<double>(leftAtFailure) / 60.0);
      return;
    }
  }
  FAIL() << "no escort mission failed with its clock running at any level tried";
}

}  // namespace
}  // namespace sortie::testing
