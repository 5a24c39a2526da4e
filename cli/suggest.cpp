/*
 * Finds the known names closest to a mistyped one and words them as a suggestion. DidYouMean gets
 * its candidates from NearestNames, which lowers both sides and measures them with Distance, and
 * JoinNames writes the survivors into the sentence. No state is kept between calls.
 */
#include "cli/suggest.h"

#include <algorithm>
#include <cctype>

namespace sortie::cli {

namespace {

// Edits between two texts, a swap of two letters side by side counting as one.
std::size_t Distance(std::string_view a, std::string_view b) {
  // d[i][j] is the cost of turning the first i letters of `a` into the first j of `b`; row and
  // column 0 stand for an empty prefix.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i)
    d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // "paly" against "play" costs 1 here, where two substitutions would cost 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::vector<std::string> NearestNames(std::string_view typed, std::span<const std::string> names,
                                      std::size_t most) {
  struct Near {
    std::size_t distance;
    std::size_t order;
  };
  std::vector<Near> near;
  const std::string lower = Lowered(typed);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string name = Lowered(names[i]);
    if (name.empty() || lower.empty()) continue;
    const std::size_t distance = Distance(lower, name);
    // Names of 4, 9 and 15 letters allow 2, 3 and 4 edits.
    const std::size_t allowed = std::clamp<std::size_t>(name.size() / 3, 2, 4);
    // A single typed letter would begin too many names, so a prefix needs two.
    const bool prefix = lower.size() >= 2 && (name.starts_with(lower) || lower.starts_with(name));
    // A prefix ranks as distance 0, which shuts out names that are merely a few edits away.
    if (distance <= allowed || prefix) near.push_back({prefix ? 0 : distance, i});
  }
  std::stable_sort(near.begin(), near.end(),
                   [](const Near& a, const Near& b) { return a.distance < b.distance; });
  std::vector<std::string> nearest;
  for (const Near& n : near) {
    // The nearest, and those as near as they.
    if (nearest.size() == most || n.distance > near.front().distance) break;
    // A name given twice is suggested once.
    if (std::find(nearest.begin(), nearest.end(), names[n.order]) == nearest.end()) {
      nearest.push_back(names[n.order]);
    }
  }
  return nearest;
}

std::string JoinNames(std::span<const std::string> names, bool quote, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? std::string(last) : std::string(", ");
    text += quote ? "'" + names[i] + "'" : names[i];
  }
  return text;
}

std::string DidYouMean(std::string_view typed, std::span<const std::string> names) {
  const std::vector<std::string> nearest = NearestNames(typed, names);
  if (nearest.empty()) return {};
  return "; did you mean " + JoinNames(nearest, true) + "?";
}

}  // namespace sortie::cli
