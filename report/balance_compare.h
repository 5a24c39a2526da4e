// Two balance measurements of the same missions side by side: the game's data as edited (the
// rows "after") against other data (the rows "before", the built-in data or another export),
// each mission with the change in its outcome, in the share of its tightest clock used, in the
// player's durability left, in the margin on the clock and in plays cleared. A designer sees
// at once what an edit did to every mission.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/balance.h"

namespace sortie {

struct BalanceChange {
  const BalanceRow* before = nullptr;
  const BalanceRow* after = nullptr;
  bool outcomeChanged = false;  // the first seed's outcome (or why it failed) differs
  // after minus before; none where either has no such figure (no clock).
  std::optional<double> usedShare;
  std::optional<double> marginSeconds;
  double hullShare = 0;
  double endSeconds = 0;
  int cleared = 0;
  // Nothing of the first seed's figures or of the plays cleared differs.
  bool Same() const;
};

// Pairs the rows of the same module and level, in the order of `after`.
std::vector<BalanceChange> CompareBalance(std::span<const BalanceRow> before,
                                          std::span<const BalanceRow> after);

// `afterData` and `beforeData` name the two data sets ("export 'my-data'", "the built-in
// data").
void WriteBalanceComparisonText(std::ostream& out, std::span<const BalanceChange> changes,
                                std::string_view afterData, std::string_view beforeData);
void WriteBalanceComparisonJson(std::ostream& out, std::span<const BalanceChange> changes,
                                std::string_view afterData, std::string_view beforeData);
void WriteBalanceComparisonHtml(std::ostream& out, std::span<const BalanceChange> changes,
                                std::string_view afterData, std::string_view beforeData);

}  // namespace sortie
