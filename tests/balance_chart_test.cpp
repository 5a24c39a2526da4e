// The balance figures as they are shown: one outcome word and the reason of every ending in
// the table, JSON and chart alike, signed margins and no empty fields, and a mission that failed
// on some seeds drawn as such.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "report/balance_chart.h"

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
