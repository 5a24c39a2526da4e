/*
 * Pairs two sets of balance rows, works out what differs for each mission, and writes the pairs as
 * a text table, JSON or a web page with two bars per mission. CompareBalance comes first, and the
 * three writers take its result. A BalanceChange holds pointers to the two rows beside the
 * differences, so both sets of rows must outlive the changes and stay where they are in memory.
 * The small text helpers format one column each and are shared by the table and the page, while
 * the JSON gives the raw numbers.
 */
#include "report/balance_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "report/balance_chart.h"
#include "report/html_report.h"

namespace sortie {

namespace {

using Json = nlohmann::ordered_json;

// "+7.0", "-3.5", "0.0": a change with its sign.
std::string Signed(double value, int digits = 1) {
  // Rounds first and picks the sign afterwards, so a change too small to show has none: -0.04
  // rounds to zero and gives "0.0", not "-0.0". A negative value brings its own minus from
  // BalanceFixed, so only the plus is added.
  const double shown = std::round(value * std::pow(10.0, digits)) / std::pow(10.0, digits);
  if (shown == 0.0) return BalanceFixed(0.0, digits);
  return (shown > 0 ? "+" : "") + BalanceFixed(shown, digits);
}

std::string Percent(double share) {
  return BalanceFixed(share * 100.0, 0) + "%";
}

// A changed cause counts as a changed outcome, so two failures for different reasons are also
// shown with an arrow.
std::string OutcomeText(const BalanceChange& change) {
  const std::string before = BalanceResult(*change.before);
  const std::string after = BalanceResult(*change.after);
  return change.outcomeChanged ? before + " -> " + after : after;
}

std::string UsedText(const BalanceChange& change) {
  const BalanceRow& a = *change.before;
  const BalanceRow& b = *change.after;
  if (a.usedShare < 0 && b.usedShare < 0) return "none";
  const auto share = [](const BalanceRow& row) {
    return row.usedShare < 0 ? std::string("none") : Percent(row.usedShare);
  };
  std::string text = share(a) + " -> " + share(b);
  if (change.usedShare) text += " (" + Signed(*change.usedShare * 100.0, 0) + ")";
  return text;
}

std::string HullText(const BalanceChange& change) {
  return Percent(change.before->hullShare) + " -> " + Percent(change.after->hullShare) + " (" +
         Signed(change.hullShare * 100.0, 0) + ")";
}

// Follows the same three cases as UsedText, but in seconds with one decimal.
std::string MarginText(const BalanceChange& change) {
  const auto margin = [](const BalanceRow& row) {
    return row.marginSeconds < 0 ? std::string("none") : BalanceFixed(row.marginSeconds);
  };
  const BalanceRow& a = *change.before;
  const BalanceRow& b = *change.after;
  if (a.marginSeconds < 0 && b.marginSeconds < 0) return "none";
  std::string text = margin(a) + " -> " + margin(b);
  if (change.marginSeconds) text += " (" + Signed(*change.marginSeconds) + ")";
  return text;
}

std::string EndText(const BalanceChange& change) {
  return BalanceFixed(change.before->endSeconds) + " -> " + BalanceFixed(change.after->endSeconds) +
         " (" + Signed(change.endSeconds) + ")";
}

// The total is taken from the after row alone, as in "3 -> 5/5", so the text reads properly only
// when both sides were played on the same number of seeds.
std::string ClearedText(const BalanceChange& change) {
  return std::to_string(change.before->cleared) + " -> " + std::to_string(change.after->cleared) +
         "/" + std::to_string(change.after->seeds);
}

// Turns a missing change into null, which readers can tell apart from a change of zero.
Json Optional(const std::optional<double>& value) {
  return value ? Json(*value) : Json();
}

}  // namespace

// A missing share or margin change counts as zero here, so the last condition is needed to catch a
// clock that exists on one side only. The comparisons are exact: a difference too small to print
// still makes the mission "changed". Both pointers must be set, as CompareBalance does.
bool BalanceChange::Same() const {
  return !outcomeChanged && usedShare.value_or(0) == 0 && marginSeconds.value_or(0) == 0 &&
         hullShare == 0 && endSeconds == 0 && cleared == 0 &&
         (before->usedShare < 0) == (after->usedShare < 0);
}

// A mission found on one side only is left out, so the totals printed later count pairs, not rows.
// The changes point into the caller's two spans and hold no copies.
std::vector<BalanceChange> CompareBalance(std::span<const BalanceRow> before,
                                          std::span<const BalanceRow> after) {
  std::vector<BalanceChange> changes;
  for (const BalanceRow& row : after) {
    // The level is part of the match because one module may appear at several levels. If the
    // before rows repeat a pair, the first one is used.
    const auto found = std::find_if(before.begin(), before.end(), [&row](const BalanceRow& other) {
      return other.module == row.module && other.level == row.level;
    });
    if (found == before.end()) continue;
    BalanceChange change;
    // Turns the iterator into a plain pointer to the caller's row. The loop variable must stay a
    // reference for the same reason: a copy would leave change.after dangling.
    change.before = &*found;
    change.after = &row;
    change.outcomeChanged = found->outcome != row.outcome || found->cause != row.cause;
    // A negative value is a mark and not a quantity, so subtracting it would produce a number that
    // looks like a real change. The optional stays empty unless both sides have the figure; the
    // margin below follows the same rule.
    if (found->usedShare >= 0 && row.usedShare >= 0) {
      change.usedShare = row.usedShare - found->usedShare;
    }
    if (found->marginSeconds >= 0 && row.marginSeconds >= 0) {
      change.marginSeconds = row.marginSeconds - found->marginSeconds;
    }
    change.hullShare = row.hullShare - found->hullShare;
    change.endSeconds = row.endSeconds - found->endSeconds;
    change.cleared = row.cleared - found->cleared;
    changes.push_back(change);
  }
  return changes;
}

void WriteBalanceComparisonText(std::ostream& out, std::span<const BalanceChange> changes,
                                std::string_view afterData, std::string_view beforeData) {
  out << "data: " << afterData << ", against " << beforeData << '\n';
  // The headings are the first row of the table, so they are measured and padded like the rest.
  // Every row pushed below must have the same nine cells, because widths is sized from this one.
  // The last heading is empty, above "same" or "changed".
  std::vector<std::vector<std::string>> rows = {
      {"mission", "level", "outcome", "end s", "clock used", "margin s", "hull", "completed", ""}};
  std::size_t same = 0;
  for (const BalanceChange& change : changes) {
    same += change.Same() ? 1 : 0;
    rows.push_back({std::string(change.after->label), std::to_string(change.after->level),
                    OutcomeText(change), EndText(change), UsedText(change), MarginText(change),
                    HullText(change), ClearedText(change), change.Same() ? "same" : "changed"});
  }
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i)
      widths[i] = std::max(widths[i], row[i].size());
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // Fills the cell up to its column's width and adds two spaces between columns: a four-letter
      // cell in a column of seven gets five. The last cell needs no padding.
      if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
    }
    // The heading line ends in an empty cell, so the padding before it would otherwise be left at
    // the end of the line.
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    out << line << '\n';
  }
  // same is raised at most once per change, so this unsigned subtraction cannot wrap below zero.
  out << changes.size() - same << " of " << changes.size()
      << " missions changed. Each figure reads before -> after (the change), before on "
      << beforeData << ", after on " << afterData
      << "; the first seed's play, and plays completed of one per seed (sortie balance --help "
         "explains each figure).\n";
}

void WriteBalanceComparisonJson(std::ostream& out, std::span<const BalanceChange> changes,
                                std::string_view afterData, std::string_view beforeData) {
  Json list = Json::array();
  for (const BalanceChange& change : changes) {
    // Holds the differences next to both full rows, so a reader can take the change as given or
    // work from the original figures. Label and level come from the after row; the level is equal
    // on both sides because the pairing requires it.
    list.push_back({{"module", change.after->module},
                    {"label", std::string(change.after->label)},
                    {"level", change.after->level},
                    {"same", change.Same()},
                    {"change",
                     {{"outcome", change.outcomeChanged},
                      {"clock_used", Optional(change.usedShare)},
                      {"margin_seconds", Optional(change.marginSeconds)},
                      {"hull_share", change.hullShare},
                      {"end_seconds", change.endSeconds},
                      {"completed_seeds", change.cleared}}},
                    {"before", BalanceRowJson(*change.before)},
                    {"after", BalanceRowJson(*change.after)}});
  }
  const Json report = {{"model", "reference host, competent player"},
                       {"data", std::string(afterData)},
                       {"against", std::string(beforeData)},
                       {"missions", std::move(list)}};
  // Indented by two spaces, with malformed UTF-8 replaced instead of raising an exception.
  out << report.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

void WriteBalanceComparisonHtml(std::ostream& out, std::span<const BalanceChange> changes,
                                std::string_view afterData, std::string_view beforeData) {
  // Two bars a mission on one time scale: before (grey) over after (blue when it cleared, red
  // when it failed), each with the mark where its tightest clock ran out.
  double longest = 60;
  for (const BalanceChange& change : changes) {
    for (const BalanceRow* row : {change.before, change.after}) {
      // The clock mark lies at the end plus the margin, so the scale must reach that far. The max
      // with zero stops the negative "no clock" mark from pulling the value below the end of the
      // bar. Both rows count, since both bars share the scale.
      longest = std::max(longest, row->endSeconds + std::max(0.0, row->marginSeconds));
    }
  }
  // Rounded up to whole minutes, so 200 s gives a scale of 240 s and the last grid line meets the
  // right edge.
  longest = 60.0 * static_cast<int>((longest + 59.999) / 60.0);
  constexpr int kLabel = 200, kBar = 540, kFigures = 560, kRow = 34, kTop = 40, kAxis = 52;
  const int width = kLabel + kBar + kFigures;
  const int bottom = kTop + kRow * static_cast<int>(changes.size());
  const int height = bottom + kAxis;
  const auto x = [&](double seconds) { return kLabel + seconds / longest * kBar; };
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<title>sortie balance: comparison</title><style>"
         "body{font:13px system-ui,sans-serif;margin:16px;color:#1c2430;background:#fbfbfd}"
         "h1{font-size:17px;margin:0 0 4px}p{margin:0 0 10px;color:#4a5566;max-width:1050px}"
         ".before{fill:#b7bfcc}.clear{fill:#3f7fd6}.failed{fill:#d2513f}"
         ".clock{stroke:#1c2430;stroke-width:2}.grid{stroke:#dde2ea}.lbl{font-weight:600}"
         ".fig{fill:#4a5566}.changed{fill:#8c2a1c;font-weight:600}.axis{fill:#6b7688}"
         "</style></head><body>\n<h1>Balance: what the edit changed</h1>\n<p>Each mission "
         "played on the reference host by the competent player, once on "
      << HtmlEscaped(beforeData) << " (the grey bar, before) and once on " << HtmlEscaped(afterData)
      << " (the coloured bar, after: blue when it completed, red when it failed). A bar runs from "
         "the mission's start to its clear or failure; the black mark is where the tightest "
         "phase clock ran out or would have. Figures read before → after (the change): the "
         "share of the clock used, the player's durability left, plays completed.</p>\n";
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
  for (int s = 0; s <= static_cast<int>(longest); s += 60) {
    const double gx = x(s);
    out << "<line class=\"grid\" x1=\"" << BalanceFixed(gx) << "\" y1=\"" << kTop - 6 << "\" x2=\""
        << BalanceFixed(gx) << "\" y2=\"" << bottom << "\"/><text class=\"axis\" x=\""
        << BalanceFixed(gx) << "\" y=\"" << bottom + 16 << "\" text-anchor=\"middle\">" << s / 60
        << ":00</text>\n";
  }
  out << "<text class=\"axis\" x=\"" << BalanceFixed(kLabel + kBar / 2.0) << "\" y=\""
      << bottom + 38
      << "\" text-anchor=\"middle\">time from the mission's start (minutes:seconds)</text>\n";
  int i = 0;
  for (const BalanceChange& change : changes) {
    const int y = kTop + kRow * i++;
    const BalanceRow& after = *change.after;
    out << "<g data-module=\"" << HtmlEscaped(after.module) << "\" data-same=\""
        << (change.Same() ? "true" : "false") << "\"><text class=\"lbl\" x=\"0\" y=\"" << y + 19
        << "\">" << HtmlEscaped(after.label) << " · lv " << after.level << "</text>";
    // Draws one bar and its clock mark, and serves both rows of a pair, so the two are always on
    // the same scale. The caller picks the vertical place, thickness and colour class.
    const auto bar = [&](const BalanceRow& row, int top, int thick, const char* cls) {
      out << "<rect class=\"" << cls << "\" x=\"" << kLabel << "\" y=\"" << top << "\" width=\""
          << BalanceFixed(std::max(1.0, x(row.endSeconds) - kLabel)) << "\" height=\"" << thick
          << "\"><title>" << HtmlEscaped(BalanceResult(row)) << " at "
          << BalanceFixed(row.endSeconds) << " s</title></rect>";
      if (row.marginSeconds >= 0) {
        // A play that ended at 150 s with 30 s left has its mark at 180 s; with no time left the
        // mark sits at the end of the bar. It reaches one pixel beyond the bar above and below.
        const double limit = x(row.endSeconds + row.marginSeconds);
        out << "<line class=\"clock\" x1=\"" << BalanceFixed(limit) << "\" y1=\"" << top - 1
            << "\" x2=\"" << BalanceFixed(limit) << "\" y2=\"" << top + thick + 1 << "\"/>";
      }
    };
    // Within the 34 pixels of a row the grey bar covers 4 to 13 and the coloured one 15 to 27,
    // which leaves a gap between them and space before the next mission. The first bar is grey
    // whatever its outcome; only the second shows success or failure by colour.
    bar(*change.before, y + 4, 9, "before");
    bar(after, y + 15, 12, after.outcome == Outcome::Completed ? "clear" : "failed");
    // A changed mission carries both classes. The two rules have equal weight in the stylesheet,
    // so the red wins only because .changed is written after .fig there.
    out << "<text class=\"" << (change.Same() ? "fig" : "fig changed") << "\" x=\""
        << kLabel + kBar + 10 << "\" y=\"" << y + 19 << "\">" << HtmlEscaped(OutcomeText(change))
        << " · clock " << HtmlEscaped(UsedText(change)) << " · hull "
        << HtmlEscaped(HullText(change)) << " · " << HtmlEscaped(ClearedText(change))
        << "</text></g>\n";
  }
  out << "</svg>\n</body></html>\n";
}

}  // namespace sortie
