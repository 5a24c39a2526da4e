/*
 * Turns finished balance rows into three outputs: an aligned text table with a key, a JSON report,
 * and a web page with an inline SVG chart. The table and the chart take their figures from the
 * same small helpers, so an outcome or a margin is worded alike in both. A negative share, margin,
 * clock-out time or escort count marks a figure that does not exist; the helpers print it as
 * "none" and the JSON writes null. The functions keep no state between calls: they read the
 * caller's rows and write to the caller's stream.
 */
#include "report/balance_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "report/html_report.h"

namespace sortie {

// The value is rounded to the decimals asked for, so 12.34 gives "12.3". snprintf is bounded by
// the buffer, so the text holds at most 31 characters. A tiny negative value would keep its sign
// here ("-0.0"), which is why Signed in the comparison rounds before it calls this.
std::string BalanceFixed(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

// A failure without a cause has nothing to put after the colon, so it falls through to the bare
// outcome name, as do the ends that are neither completed nor failed.
std::string BalanceResult(const BalanceRow& row) {
  if (row.outcome == Outcome::Completed) return std::string(OutcomeName(row.outcome));
  if (row.outcome == Outcome::Failed && row.cause != FailureCause::None) {
    return "failed: " + std::string(FailureCauseName(row.cause));
  }
  return std::string(OutcomeName(row.outcome));
}

namespace {

using Json = nlohmann::ordered_json;

// Only a negative count means that nobody was escorted. Zero is a real figure: three escorts all
// lost print as "0/3".
std::string Escorts(const BalanceRow& row) {
  if (row.escortsLeft < 0) return "none";
  return std::to_string(row.escortsLeft) + "/" + std::to_string(row.escortsOf);
}

std::string Result(const BalanceRow& row) {
  return BalanceResult(row);
}

// What was left on the clock, signed: "+12.3".
std::string Margin(const BalanceRow& row) {
  // A margin of exactly zero still belongs to a clock and prints "+0.0"; only the negative mark
  // becomes "none". The plus can therefore be fixed text.
  if (row.marginSeconds < 0) return "none";
  return "+" + BalanceFixed(row.marginSeconds);
}

// Shares are fractions of one, so 0.456 is shown as "46%".
std::string Used(const BalanceRow& row) {
  return row.usedShare < 0 ? "none" : BalanceFixed(row.usedShare * 100.0, 0) + "%";
}

// The words of why a play ended, as every output gives them.
Json ReasonJson(Outcome outcome, FailureCause cause) {
  // Completion is tested first, so a cause left on a completed play is ignored. After that the
  // cause decides, whatever the outcome is called, and a play that neither completed nor has a
  // cause is reported as having run out of its frame budget.
  if (outcome == Outcome::Completed) return std::string(EndReasonName(EndReason::MissionComplete));
  if (cause != FailureCause::None) return std::string(EndReasonName(ReasonOfFailure(cause)));
  return std::string(EndReasonName(EndReason::FrameBudget));
}

// Over every seed's play: the least and most of the clock a clear used, and the least hull left.
std::string SeedsUsed(const BalanceRow& row) {
  // The starting values lie outside the normal range of a share. Since high starts below zero and
  // counted plays are zero or more, high is still negative after the loop exactly when no play
  // counted. Completed plays at 0.42 and 0.61 give "42-61%".
  double low = 2, high = -1;
  for (const BalancePlay& play : row.plays) {
    // A failed play says nothing about how much clock a clear needs, and a negative share would
    // drag low below zero.
    if (play.outcome != Outcome::Completed || play.usedShare < 0) continue;
    low = std::min(low, play.usedShare);
    high = std::max(high, play.usedShare);
  }
  if (high < 0) return "none";
  return BalanceFixed(low * 100.0, 0) + "-" + BalanceFixed(high * 100.0, 0) + "%";
}

// Unlike SeedsUsed, this counts failed plays too, so a single seed that ended with no durability
// brings the figure down to "0%". Without plays the starting 2 would print as "200%", hence the
// test for an empty list.
std::string SeedsHull(const BalanceRow& row) {
  double low = 2;
  for (const BalancePlay& play : row.plays)
    low = std::min(low, play.hullShare);
  return row.plays.empty() ? "none" : BalanceFixed(low * 100.0, 0) + "%";
}

}  // namespace

// Goes over the rows twice: first to find how wide the two columns of free text must be, then to
// print. The header and the rows use matching column widths, so a change to one format string
// needs the same change in the other.
void WriteBalanceText(std::ostream& out, std::span<const BalanceRow> rows, std::string_view data) {
  if (!data.empty()) out << "data: " << data << '\n';
  // Both minimums are the length of the headings "mission" and "outcome", so short labels cannot
  // make a column narrower than its heading.
  int width = 7;
  int resultWidth = 7;
  for (const BalanceRow& row : rows) {
    width = std::max(width, static_cast<int>(row.label.size()));
    // Measures the same text that is printed below. The cast is needed because the * width in a
    // printf format takes an int.
    resultWidth = std::max(resultWidth, static_cast<int>(Result(row).size()));
  }
  char line[512];
  std::snprintf(line, sizeof line, "%-*s %-5s %-*s %8s %8s %5s %9s %8s %6s %9s %11s %10s\n", width,
                "mission", "level", resultWidth, "outcome", "end s", "clock s", "used", "margin s",
                "escorts", "hull", "completed", "seeds used", "seeds hull");
  out << line;
  for (const BalanceRow& row : rows) {
    // The hull column is five places and a percent sign, which fills the six places of its
    // heading. The temporary strings behind the c_str() calls live until the end of this
    // statement, long enough for snprintf to read them; a pointer kept beyond it would dangle.
    std::snprintf(line, sizeof line, "%-*s %5d %-*s %8s %8s %5s %9s %8s %5.0f%% %9s %11s %10s\n",
                  width, std::string(row.label).c_str(), row.level, resultWidth,
                  Result(row).c_str(), BalanceFixed(row.endSeconds).c_str(),
                  row.marginSeconds < 0 ? "none" : BalanceFixed(row.clockSeconds).c_str(),
                  Used(row).c_str(), Margin(row).c_str(), Escorts(row).c_str(),
                  row.hullShare * 100.0,
                  (std::to_string(row.cleared) + "/" + std::to_string(row.seeds)).c_str(),
                  SeedsUsed(row).c_str(), SeedsHull(row).c_str());
    out << line;
  }
  out << "The reference host's battle model under the competent player (clear), not the "
         "engine's. Key (the first seed's play):\n"
         "  outcome   completed, or failed and why: time over, escorts lost, fortress lost, player "
         "destroyed\n"
         "            (the player's ship's durability ran out) or a mission rule\n"
         "  end s     when the play completed or failed, in seconds from the mission's start\n"
         "  clock s   the length of the tightest phase clock (it starts after the mission does)\n"
         "  used      the share of that clock used when it stopped\n"
         "  margin s  what was left on that clock when it stopped (none: no clock)\n"
         "  escorts   escorted ships left, of the most alive at once (none: nobody escorted)\n"
         "  hull      the player's ship's durability left at the end\n"
         "  completed plays completed, of one per seed\n"
         "  seeds used  the least and most of that clock a completed play used, over every seed\n"
         "  seeds hull  the least durability left at the end, over every seed\n";
}

// Also supplies the "before" and "after" objects of the comparison's JSON, so a key added or
// renamed here changes both reports. Figures that do not exist are written as null rather than
// left out, which keeps the set of keys the same for every row.
nlohmann::ordered_json BalanceRowJson(const BalanceRow& row) {
  // The row holds its end in seconds, so the frame is worked back at 60 frames a second: 90.5 s
  // becomes frame 5430. lround takes the nearest frame, where plain truncation could land one
  // short after a floating-point error. The escort total depends on escortsLeft, as one negative
  // mark covers both numbers.
  Json item = {{"module", row.module},
               {"name", std::string(BareName(row.module))},
               {"label", std::string(row.label)},
               {"title_jp", std::string(row.titleJp)},
               {"title_en", std::string(row.titleEn)},
               {"level", row.level},
               {"outcome", std::string(OutcomeName(row.outcome))},
               {"reason", ReasonJson(row.outcome, row.cause)},
               {"end_frame", std::lround(row.endSeconds * 60.0)},
               {"end_seconds", row.endSeconds},
               {"completed_seconds", row.clearSeconds < 0 ? Json() : Json(row.clearSeconds)},
               {"clock_seconds", row.marginSeconds < 0 ? Json() : Json(row.clockSeconds)},
               {"margin_seconds", row.marginSeconds < 0 ? Json() : Json(row.marginSeconds)},
               {"clock_out_seconds", row.clockOutSeconds < 0 ? Json() : Json(row.clockOutSeconds)},
               {"clock_used", row.usedShare < 0 ? Json() : Json(row.usedShare)},
               {"escorts_left", row.escortsLeft < 0 ? Json() : Json(row.escortsLeft)},
               {"escorts_of", row.escortsLeft < 0 ? Json() : Json(row.escortsOf)},
               {"hull_share", row.hullShare},
               {"seeds", row.seeds},
               {"completed_seeds", row.cleared}};
  // Made an array explicitly, so that a row without plays writes [] and not null.
  Json plays = Json::array();
  for (const BalancePlay& play : row.plays) {
    plays.push_back({{"seed", play.seed},
                     {"outcome", std::string(OutcomeName(play.outcome))},
                     {"reason", ReasonJson(play.outcome, play.cause)},
                     {"end_frame", play.endFrame},
                     {"clock_used", play.usedShare < 0 ? Json() : Json(play.usedShare)},
                     {"hull_share", play.hullShare}});
  }
  item["plays"] = std::move(plays);
  return item;
}

void WriteBalanceJson(std::ostream& out, std::span<const BalanceRow> rows, std::string_view data) {
  Json list = Json::array();
  for (const BalanceRow& row : rows)
    list.push_back(BalanceRowJson(row));
  Json report = {{"model", "reference host, competent player"}};
  if (!data.empty()) report["data"] = std::string(data);
  report["missions"] = std::move(list);
  out << report.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

// Builds the page from top to bottom in one pass over the stream: styles and explanation, the
// grid, then one SVG group per row. The grid is written before the rows because SVG paints in
// document order and the bars must cover the lines.
void WriteBalanceHtml(std::ostream& out, std::span<const BalanceRow> rows, std::string_view data) {
  // The scale: the latest end or clock of all rows, in whole minutes.
  double longest = 60;
  // A row without a clock has a negative clockOutSeconds, which cannot win the maximum. The
  // starting 60 keeps the scale at one minute or more, so the division in x is never by zero.
  for (const BalanceRow& row : rows) {
    longest = std::max({longest, row.endSeconds, row.clockOutSeconds});
  }
  // Rounds up to a whole minute: 125 s gives 184.999 / 60, cut to 3, so 180 s, while exactly 120 s
  // stays at 120.
  longest = 60.0 * static_cast<int>((longest + 59.999) / 60.0);
  // In pixels: labels take 0 to 330, bars 330 to 870, and the figures start ten beyond that. The
  // height grows by one kRow per mission between the fixed top and axis bands.
  constexpr int kLabel = 330, kBar = 540, kFigures = 520, kRow = 26, kTop = 58, kAxis = 52;
  const int width = kLabel + kBar + kFigures;
  const int height = kTop + kRow * static_cast<int>(rows.size()) + kAxis;
  const int bottom = kTop + kRow * static_cast<int>(rows.size());
  // Maps seconds to a horizontal position. With a scale of 180 s, 90 s lands at 330 + 270 = 600.
  const auto x = [&](double seconds) { return kLabel + seconds / longest * kBar; };
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<title>sortie balance</title><style>"
         "body{font:13px system-ui,sans-serif;margin:16px;color:#1c2430;background:#fbfbfd}"
         "h1{font-size:17px;margin:0 0 4px}p{margin:0 0 10px;color:#4a5566;max-width:1050px}"
         ".clear{fill:#3f7fd6}.failed{fill:#d2513f}.clock{stroke:#1c2430;stroke-width:2}"
         ".grid{stroke:#dde2ea}.lbl{font-weight:600}.fig{fill:#4a5566}.axis{fill:#6b7688}"
         ".why{fill:#8c2a1c;font-size:11px}.partial{fill:#3f7fd6;stroke:#d2513f;stroke-width:2;"
         "stroke-dasharray:4 3}.jp{font-weight:400;fill:#4a5566}"
         "</style></head><body>\n<h1>Balance: completion time against the phase clock</h1>\n"
         "<p>Each mission played on the reference host by the competent player (the "
         "<code>clear</code> model), not the engine. A blue bar runs from the mission's start "
         "to its completion; a red bar to the moment the play failed, marked with why (time "
         "over, escorts lost, fortress lost, player destroyed); a blue bar edged in red dashes "
         "completed on the first seed but failed on others, marked with its share of seeds. The "
         "black mark is where the tightest phase clock ran out or would have (the bar's end plus "
         "what was left on it). Figures: the outcome, the share of that clock used, the margin "
         "on it, escorted ships left, the player's durability left, plays completed over the "
         "seeds.</p>\n";
  if (!data.empty()) out << "<p id=\"data\">Data: " << HtmlEscaped(data) << "</p>\n";
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
  // The minutes above the rows as well as below them, so that a long chart keeps its axis in
  // view.
  for (int s = 0; s <= static_cast<int>(longest); s += 60) {
    // The scale is a whole number of minutes, so the last line falls exactly on the right edge of
    // the bar area.
    const double gx = x(s);
    out << "<line class=\"grid\" x1=\"" << BalanceFixed(gx) << "\" y1=\"" << kTop - 6 << "\" x2=\""
        << BalanceFixed(gx) << "\" y2=\"" << bottom << "\"/><text class=\"axis tick\" x=\""
        << BalanceFixed(gx) << "\" y=\"" << bottom + 16 << "\" text-anchor=\"middle\">" << s / 60
        << ":00</text><text class=\"axis tick\" x=\"" << BalanceFixed(gx) << "\" y=\"" << kTop - 12
        << "\" text-anchor=\"middle\">" << s / 60 << ":00</text>\n";
  }
  out << "<text class=\"axis\" x=\"" << BalanceFixed(kLabel + kBar / 2.0) << "\" y=\""
      << bottom + 38
      << "\" text-anchor=\"middle\">time from the mission's start (minutes:seconds)</text>\n";
  out << "<text class=\"axis\" x=\"" << kLabel + kBar + 10 << "\" y=\"" << kTop - 30
      << "\">outcome · clock used · margin · escorts · hull · completed</text>\n";
  int i = 0;
  for (const BalanceRow& row : rows) {
    const int y = kTop + kRow * i++;
    const bool cleared = row.outcome == Outcome::Completed;
    // The row's outcome is that of the first seed, so this needs both a completed first play and
    // fewer completions than seeds, such as 4 of 5. A row whose first seed failed stays red even
    // if other seeds completed.
    const bool partly = cleared && row.cleared < row.seeds;
    const double end = row.endSeconds;
    out << "<g data-module=\"" << HtmlEscaped(row.module) << "\" data-outcome=\""
        << OutcomeName(row.outcome) << "\">";
    // The label, the level and the Japanese title, cut at the bars (whole on hover).
    out << "<svg x=\"0\" y=\"" << y << "\" width=\"" << kLabel - 10 << "\" height=\"" << kRow
        << "\"><title>" << HtmlEscaped(row.label) << " " << HtmlEscaped(row.titleJp) << " / "
        << HtmlEscaped(row.titleEn) << "</title><text class=\"lbl\" x=\"0\" y=\"15\">"
        << HtmlEscaped(row.label) << " · lv " << row.level << " <tspan class=\"jp\">"
        << HtmlEscaped(row.titleJp) << "</tspan></text></svg>";
    // The partial class must be tested before clear, because a partly completed row is also a
    // cleared one. The width is at least one pixel, so that a play that ended at once still shows
    // and can be hovered over.
    out << "<rect class=\""
        << (partly    ? "partial"
            : cleared ? "clear"
                      : "failed")
        << "\" x=\"" << kLabel << "\" y=\"" << y + 4 << "\" width=\""
        << BalanceFixed(std::max(1.0, x(end) - kLabel)) << "\" height=\"" << kRow - 10
        << "\"><title>" << HtmlEscaped(row.label) << ": " << HtmlEscaped(Result(row)) << " at "
        << BalanceFixed(end) << " s</title></rect>";
    if (!cleared) {
      // get<std::string>() takes the bare words out of the JSON value; streaming the value itself
      // would print them in quotes.
      out << "<text class=\"why\" x=\"" << BalanceFixed(x(end) + 4) << "\" y=\"" << y + 15 << "\">"
          << HtmlEscaped(ReasonJson(row.outcome, row.cause).get<std::string>()) << "</text>";
    } else if (partly) {
      out << "<text class=\"why\" x=\"" << BalanceFixed(x(end) + 4) << "\" y=\"" << y + 15
          << "\">failed on " << row.seeds - row.cleared << " of " << row.seeds << " seeds</text>";
    }
    // Drawn after the bar so that the mark stays visible where the two overlap. A row without a
    // clock gets no mark.
    if (row.clockOutSeconds >= 0) {
      const double limit = row.clockOutSeconds;  // where the tightest clock ran out
      out << "<line class=\"clock\" x1=\"" << BalanceFixed(x(limit)) << "\" y1=\"" << y + 1
          << "\" x2=\"" << BalanceFixed(x(limit)) << "\" y2=\"" << y + kRow - 3 << "\"/>";
    }
    // Starts at a fixed position right of the bar area, however long the bar is, so the figures
    // line up in a column.
    out << "<text class=\"fig\" x=\"" << kLabel + kBar + 10 << "\" y=\"" << y + 15 << "\">"
        << HtmlEscaped(Result(row)) << " " << BalanceFixed(end) << " s · " << Used(row) << " · "
        << HtmlEscaped(row.marginSeconds < 0 ? "no clock" : Margin(row) + " s") << " · escorts "
        << Escorts(row) << " · hull " << BalanceFixed(row.hullShare * 100.0, 0) << "% · "
        << row.cleared << "/" << row.seeds << "</text></g>\n";
  }
  out << "</svg>\n</body></html>\n";
}

}  // namespace sortie
