#include "report/balance_chart.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "report/html_report.h"

namespace sortie {

namespace {

using Json = nlohmann::ordered_json;

std::string Fixed(double value, int digits = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, value);
  return text;
}

std::string Escorts(const BalanceRow& row) {
  if (row.escortsLeft < 0) return "-";
  return std::to_string(row.escortsLeft) + "/" + std::to_string(row.escortsOf);
}

std::string Clear(const BalanceRow& row) {
  return row.clearSeconds < 0 ? std::string(OutcomeName(row.outcome)) : Fixed(row.clearSeconds);
}

std::string Margin(const BalanceRow& row) {
  if (row.marginSeconds < 0) return "-";
  return (row.clearSeconds < 0 ? "" : "+") + Fixed(row.marginSeconds);
}

}  // namespace

void WriteBalanceText(std::ostream& out, std::span<const BalanceRow> rows) {
  int width = 7;
  for (const BalanceRow& row : rows)
    width = std::max(width, static_cast<int>(row.label.size()));
  char line[512];
  std::snprintf(line, sizeof line, "%-*s %-5s %9s %9s %9s %8s %6s %8s\n", width, "mission", "level",
                "clear s", "clock s", "margin s", "escorts", "hull", "cleared");
  out << line;
  for (const BalanceRow& row : rows) {
    std::snprintf(line, sizeof line, "%-*s %5d %9s %9s %9s %8s %5.0f%% %8s\n", width,
                  std::string(row.label).c_str(), row.level, Clear(row).c_str(),
                  row.marginSeconds < 0 ? "-" : Fixed(row.clockSeconds).c_str(),
                  Margin(row).c_str(), Escorts(row).c_str(), row.hullShare * 100.0,
                  (std::to_string(row.cleared) + "/" + std::to_string(row.seeds)).c_str());
    out << line;
  }
  out << "The reference host's battle model under the competent player (clear), not the "
         "engine's; margin: what was left on the tightest phase clock.\n";
}

void WriteBalanceJson(std::ostream& out, std::span<const BalanceRow> rows) {
  Json list = Json::array();
  for (const BalanceRow& row : rows) {
    Json item = {{"module", row.module},
                 {"label", std::string(row.label)},
                 {"title", std::string(row.titleEn.empty() ? row.titleJp : row.titleEn)},
                 {"level", row.level},
                 {"outcome", std::string(OutcomeName(row.outcome))},
                 {"clear_seconds", row.clearSeconds < 0 ? Json() : Json(row.clearSeconds)},
                 {"clock_seconds", row.marginSeconds < 0 ? Json() : Json(row.clockSeconds)},
                 {"margin_seconds", row.marginSeconds < 0 ? Json() : Json(row.marginSeconds)},
                 {"escorts_left", row.escortsLeft < 0 ? Json() : Json(row.escortsLeft)},
                 {"escorts_of", row.escortsLeft < 0 ? Json() : Json(row.escortsOf)},
                 {"hull_share", row.hullShare},
                 {"seeds", row.seeds},
                 {"cleared", row.cleared}};
    list.push_back(std::move(item));
  }
  out << Json{{"model", "reference host, competent player"}, {"missions", std::move(list)}}.dump(2)
      << '\n';
}

void WriteBalanceHtml(std::ostream& out, std::span<const BalanceRow> rows) {
  // The scale: the longest clock or clear time of all rows.
  double longest = 1;
  for (const BalanceRow& row : rows) {
    longest = std::max({longest, row.clearSeconds, row.clockSeconds,
                        row.clearSeconds + std::max(0.0, row.marginSeconds)});
  }
  constexpr int kLabel = 240, kBar = 540, kFigures = 370, kRow = 26, kTop = 34;
  const int width = kLabel + kBar + kFigures;
  const int height = kTop + kRow * static_cast<int>(rows.size()) + 40;
  const auto x = [&](double seconds) { return kLabel + seconds / longest * kBar; };
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<title>sortie balance</title><style>"
         "body{font:13px system-ui,sans-serif;margin:16px;color:#1c2430;background:#fbfbfd}"
         "h1{font-size:17px;margin:0 0 4px}p{margin:0 0 10px;color:#4a5566;max-width:1050px}"
         ".clear{fill:#3f7fd6}.failed{fill:#d2513f}.clock{stroke:#1c2430;stroke-width:2}"
         ".grid{stroke:#dde2ea}.lbl{font-weight:600}.fig{fill:#4a5566}.axis{fill:#6b7688}"
         "</style></head><body>\n<h1>Balance: clear time against the phase clock</h1>\n"
         "<p>Each mission played on the reference host by the competent player (the "
         "<code>clear</code> model), not the engine. The bar is the clear time from the start; "
         "the black mark is the latest clear the tightest phase clock allowed (clear time plus "
         "what was left on it). Figures: margin on that clock, escorted ships left, the player's "
         "durability left, plays cleared over the seeds.</p>\n";
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n";
  for (int s = 0; s <= static_cast<int>(longest); s += 60) {
    const double gx = x(s);
    out << "<line class=\"grid\" x1=\"" << Fixed(gx) << "\" y1=\"" << kTop - 6 << "\" x2=\""
        << Fixed(gx) << "\" y2=\"" << height - 34 << "\"/><text class=\"axis\" x=\"" << Fixed(gx)
        << "\" y=\"" << height - 18 << "\" text-anchor=\"middle\">" << s / 60 << ":00</text>\n";
  }
  out << "<text class=\"axis\" x=\"" << kLabel + kFigures + kBar - 4 << "\" y=\"" << kTop - 14
      << "\" text-anchor=\"end\">margin · escorts · hull · cleared</text>\n";
  int i = 0;
  for (const BalanceRow& row : rows) {
    const int y = kTop + kRow * i++;
    const bool cleared = row.clearSeconds >= 0;
    const double end = cleared ? row.clearSeconds : row.clockSeconds;
    out << "<g data-module=\"" << HtmlEscaped(row.module) << "\"><text class=\"lbl\" x=\"0\" y=\""
        << y + 15 << "\">" << HtmlEscaped(row.label) << (rows.size() > 0 ? " · lv " : "")
        << row.level << "</text>";
    out << "<rect class=\"" << (cleared ? "clear" : "failed") << "\" x=\"" << kLabel << "\" y=\""
        << y + 4 << "\" width=\"" << Fixed(std::max(1.0, x(end) - kLabel)) << "\" height=\""
        << kRow - 10 << "\"><title>" << HtmlEscaped(row.label) << ": " << Clear(row)
        << " s</title></rect>";
    if (row.marginSeconds >= 0) {
      const double limit = cleared ? row.clearSeconds + row.marginSeconds : row.clockSeconds;
      out << "<line class=\"clock\" x1=\"" << Fixed(x(limit)) << "\" y1=\"" << y + 1 << "\" x2=\""
          << Fixed(x(limit)) << "\" y2=\"" << y + kRow - 3 << "\"/>";
    }
    out << "<text class=\"fig\" x=\"" << kLabel + kBar + 10 << "\" y=\"" << y + 15 << "\">"
        << HtmlEscaped(Clear(row)) << " s · " << HtmlEscaped(Margin(row)) << " s · escorts "
        << Escorts(row) << " · hull " << Fixed(row.hullShare * 100.0, 0) << "% · " << row.cleared
        << "/" << row.seeds << "</text></g>\n";
  }
  out << "</svg>\n</body></html>\n";
}

}  // namespace sortie
