/*
 * Measures UTF-8 text in terminal columns and lays out rows with that measure. The table is built
 * in two passes, since no cell can be padded until the widest one in its column is known.
 */
#include "util/aligned_table.h"

#include <algorithm>

namespace sortie::util {

std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, and the mask below keeps its payload bits: E5 87 BA
    // has length 3 and becomes 0x51FA, a wide character.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1   ? lead
                    : length == 2 ? lead & 0x1F
                    : length == 3 ? lead & 0x0F
                                  : lead & 0x07;
    // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    i += length;
    const bool combining = (code >= 0x0300 && code <= 0x036F) || (code >= 0x3099 && code <= 0x309A);
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E) ||
                      (code >= 0x3041 && code <= 0x33FF) || (code >= 0x3400 && code <= 0x4DBF) ||
                      (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xA000 && code <= 0xA4CF) ||
                      (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                      (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                      (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
    width += combining ? 0 : wide ? 2 : 1;
  }
  return width;
}

std::string AlignedTable(const std::vector<std::vector<std::string>>& rows, std::size_t indent,
                         bool trimTrailing) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Only ever grows, so rows may differ in length.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line(indent, ' ');
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // The subtraction can't wrap, as widths[c] is the column's maximum: "1-1" under "10-2" gets
      // 4 - 3 + 2 = 3 spaces.
      if (c + 1 < row.size()) line.append(widths[c] - DisplayWidth(row[c]) + 2, ' ');
    }
    if (trimTrailing) {
      // This also strips a cell's own trailing spaces, and the indent of a row with no text.
      while (!line.empty() && line.back() == ' ')
        line.pop_back();
    }
    out += line;
    out += '\n';
  }
  return out;
}

}  // namespace sortie::util
