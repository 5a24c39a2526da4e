// The balance figures as they are shown: one outcome word and the reason of every ending in
// the table, JSON and chart alike, signed margins and no empty fields, and a mission that failed
// on some seeds drawn as such; the text table's columns and the JSON's plays say what each row
// and each seed's play holds; a failed play's margin is what its clock had left when it failed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "report/balance_chart.h"
#include "sim/balance.h"
#include "sim/scenario.h"

namespace sortie {
namespace {

std::vector<BalanceRow> Rows() {
  BalanceRow partly;  // completed on its first seed, failed on one of five
  partly.module = "Mission/Mission/Mission0003";
  partly.label = "MISSION 1-1";
  partly.titleJp = "哨戒任務";
  partly.titleEn = "Beginning";
  partly.outcome = Outcome::Completed;
  partly.endSeconds = 123.8;
  partly.clearSeconds = 123.8;
  partly.clockSeconds = 270;
  partly.marginSeconds = 146.2;
  partly.usedShare = 0.46;
  partly.seeds = 5;
  partly.cleared = 4;
  partly.plays = {{0, Outcome::Completed, FailureCause::None, 7428, 1.0},
                  {1, Outcome::Failed, FailureCause::TimeOver, 16218, 0.5}};
  BalanceRow failed = partly;  // out of time, escorting two
  failed.outcome = Outcome::Failed;
  failed.cause = FailureCause::TimeOver;
  failed.clearSeconds = -1;
  failed.endSeconds = 270;
  failed.marginSeconds = 0;
  failed.escortsLeft = 1;
  failed.escortsOf = 2;
  failed.cleared = 0;
  BalanceRow noClock = partly;  // no clock, nobody escorted
  noClock.cleared = 5;
  noClock.marginSeconds = -1;
  noClock.usedShare = -1;
  return {partly, failed, noClock};
}

TEST(BalanceChart, SaysHowEachPlayEndedInOneVocabulary) {
  const std::vector<BalanceRow> rows = Rows();
  std::ostringstream text;
  WriteBalanceText(text, rows);
  std::vector<std::string> lines;
  std::istringstream in(text.str());
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[0].find("completed"), std::string::npos) << lines[0];
  EXPECT_EQ(lines[0].find("cleared"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(" completed "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("+146.2"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("4/5"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("failed: time over"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find("+0.0"), std::string::npos) << lines[2];  // signed, a failure too
  EXPECT_NE(lines[2].find("1/2"), std::string::npos) << lines[2];
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(lines[i].find(" - "), std::string::npos) << lines[i];  // no empty fields
  }
  EXPECT_NE(lines[3].find("none"), std::string::npos) << lines[3];

  std::ostringstream json;
  WriteBalanceJson(json, rows);
  const nlohmann::json parsed = nlohmann::json::parse(json.str());
  const nlohmann::json& first = parsed["missions"][0];
  EXPECT_EQ(first["module"], "Mission/Mission/Mission0003");
  EXPECT_EQ(first["name"], "Mission0003");
  EXPECT_EQ(first["title_jp"], "哨戒任務");
  EXPECT_EQ(first["title_en"], "Beginning");
  EXPECT_EQ(first["outcome"], "completed");
  EXPECT_EQ(first["reason"], "mission complete");
  EXPECT_EQ(first["end_frame"], 7428);
  EXPECT_EQ(first["completed_seeds"], 4);
  EXPECT_EQ(first["plays"][1]["reason"], "time over");
  EXPECT_EQ(parsed["missions"][1]["reason"], "time over");

  std::ostringstream html;
  WriteBalanceHtml(html, rows);
  const std::string page = html.str();
  EXPECT_NE(page.find("<rect class=\"partial\""), std::string::npos);
  EXPECT_NE(page.find("failed on 1 of 5 seeds"), std::string::npos);
  EXPECT_NE(page.find("<rect class=\"failed\""), std::string::npos);
  EXPECT_NE(page.find("MISSION 1-1 · lv 1 <tspan class=\"jp\">哨戒任務</tspan>"),
            std::string::npos);
  EXPECT_NE(page.find("no clock"), std::string::npos);
}

}  // namespace
}  // namespace sortie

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
            (std::vector<std::string>{"1-1", "1", "completed", "100.0", "270.0", "37%", "+170.0",
                                      "none", "50%", "1/3", "none", "25%"}))
      << text.str();
  EXPECT_EQ(Columns(text.str(), "1-2"),
            (std::vector<std::string>{"1-2", "1", "failed:", "escorts", "lost", "90.0", "300.0",
                                      "85%", "+45.0", "none", "50%", "1/3", "none", "25%"}))
      << text.str();

  std::ostringstream json;
  WriteBalanceJson(json, rows);
  const nlohmann::json missions = nlohmann::json::parse(json.str())["missions"];
  ASSERT_EQ(missions.size(), 2u);
  EXPECT_EQ(missions[0]["clock_seconds"], 270.0);
  EXPECT_EQ(missions[0]["margin_seconds"], 170.0);
  EXPECT_EQ(missions[0]["reason"], "mission complete");
  EXPECT_EQ(missions[1]["reason"], "escorts lost");
  const nlohmann::json& plays = missions[0]["plays"];
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0]["reason"], "mission complete");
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
