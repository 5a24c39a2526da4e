#include "sim/real_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace sortie {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool SameLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != lower[i]) return false;
  }
  return true;
}

// Whether `text` is what may follow "nan": nothing, or "(" letters, digits and '_' ")".
bool IsNanTail(std::string_view text) {
  if (text.empty()) return true;
  if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
  for (const char c : text.substr(1, text.size() - 2)) {
    if (!IsDigit(c) && c != '_' && !std::isalpha(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Whether `text` (its sign taken off) is digits, an optional point and digits, and an optional
// exponent.
bool IsDecimal(std::string_view text) {
  std::size_t i = 0;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i]))
    ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i]))
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i]))
      ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

}  // namespace

bool ParseReal(std::string_view text, double& value) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view body = negative ? text.substr(1) : text;
  if (SameLetters(body, "inf") || SameLetters(body, "infinity")) {
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return true;
  }
  if (SameLetters(body.substr(0, 3), "nan") && IsNanTail(body.substr(3))) {
    value = negative ? -std::numeric_limits<double>::quiet_NaN()
                     : std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (!IsDecimal(body)) return false;
  // The syntax is checked, so strtod reads the whole text; it rounds to the nearest double, as
  // from_chars does. The tools never change the C locale, so its decimal point is '.'.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Out of range: beyond the largest double, or below the smallest above 0 (a subnormal result
  // is in range, as from_chars has it).
  if (errno == ERANGE && (std::isinf(read) || read == 0.0)) return false;
  value = read;
  return true;
}

}  // namespace sortie
