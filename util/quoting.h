#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// How the tools quote what they name in a message or a listing.

namespace sortie::util {

// A path in a message: 'dir/file'.
inline std::string QuotedPath(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

// A record's text in a listing: "text".
inline std::string QuotedText(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace sortie::util
