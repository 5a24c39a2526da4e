// The values the game can use in the numeric fields of the definition records: one table,
// beside the records, that `sortie check` applies to every record it reads and that
// `sortie check --ranges` prints for designers. A value outside its range is a finding that
// names the field, the value and the range.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sortie {

struct FieldRange {
  std::string_view kind;       // the record's kind as an export names it: "ship", "mission", ...
  std::string_view field;      // the field; "unlockPoint[]" for every value of a map
  std::optional<double> low;   // none: no lower bound
  std::optional<double> high;  // none: no upper bound
  std::string_view why;        // what the value is, in a few words
};

// Every range, by kind in the order of an export, then by field in the order of the record.
std::span<const FieldRange> FieldRanges();

// "1 or more", "0 to 4", "at most 100".
std::string RangeText(const FieldRange& range);
bool InRange(const FieldRange& range, double value);

}  // namespace sortie
