// The fixed parts of a run's web page: its style, the markup of its panels and its script,
// written as files of their own in report/page/ and embedded into the binary by the build.
// The script reads the run from the page's JSON element `run-data` and draws the timeline and
// the map; it uses no library and loads nothing.
#pragma once

#include <span>
#include <string_view>

namespace sortie {

std::string_view ReportStyle();
// The panels below the summary: the timeline, the map with its time cursor, the state at the
// cursor, the selection and the trace at the cursor.
std::string_view ReportBody();
// The script, in parts to be written in order.
std::span<const std::string_view> ReportScript();

}  // namespace sortie
