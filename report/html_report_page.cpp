#include "report/html_report_page.h"

#include <array>

namespace sortie {

namespace {

// The page's files (report/page/), embedded by the build as lists of character literals. The
// style and the script each open on a line of their own after their tag's line.
// clang-format off
constexpr char kStyle[] = {'\n',
#include "report/page/page.css.inc"
};
constexpr char kBody[] = {
#include "report/page/panels.html.inc"
};
constexpr char kScriptText[] = {'\n',
#include "report/page/page.js.inc"
};
// clang-format on

constexpr std::array<std::string_view, 1> kScript = {
    std::string_view(kScriptText, sizeof kScriptText)};

}  // namespace

std::string_view ReportStyle() {
  return {kStyle, sizeof kStyle};
}

std::string_view ReportBody() {
  return {kBody, sizeof kBody};
}

std::span<const std::string_view> ReportScript() {
  return kScript;
}

}  // namespace sortie
