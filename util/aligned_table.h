#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Tables of text for a terminal: every column as wide as its widest cell.

namespace sortie::util {

// Columns that a terminal gives to a UTF-8 text: two for East Asian wide and fullwidth
// characters (kana, kanji, hangul, the ideographic space, fullwidth forms), none for combining
// marks, one for everything else.
std::size_t DisplayWidth(std::string_view text);

// The rows as lines (each ending in '\n'), every column as wide as its widest cell by
// DisplayWidth, two spaces between columns, each line after `indent` spaces. A row shorter than
// the others simply ends; with `trimTrailing` no line ends in spaces.
std::string AlignedTable(const std::vector<std::vector<std::string>>& rows, std::size_t indent = 0,
                         bool trimTrailing = true);

}  // namespace sortie::util
