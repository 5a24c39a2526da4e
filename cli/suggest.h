// Suggestions for a name that was typed wrong: the nearest of the names there are, for the
// "did you mean" of every command, option and option value.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sortie::cli {

// The names nearest to `typed` (letter case aside): those as near as the nearest, in their
// given order, at most `most`. A name counts as near when a third of its letters or fewer
// differ (two edits at least, four at most; two letters swapped are one edit), or when one
// begins with the other.
std::vector<std::string> NearestNames(std::string_view typed, std::span<const std::string> names,
                                      std::size_t most = 3);

// "; did you mean 'play'?" or "; did you mean 'clear' or 'idle'?"; empty without a near name.
std::string DidYouMean(std::string_view typed, std::span<const std::string> names);

// "a, b or c"; each name quoted as 'a' when `quote`.
std::string JoinNames(std::span<const std::string> names, bool quote = false,
                      std::string_view last = " or ");

// Lower case of ASCII letters.
std::string Lowered(std::string_view text);

}  // namespace sortie::cli
