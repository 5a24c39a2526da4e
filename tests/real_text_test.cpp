// The tools' reader of reals: every text that to_chars writes reads back to the same bits (as
// from_chars would give), and a text that from_chars would not take whole is refused.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "sim/real_text.h"

namespace sortie {
namespace {

// Checks ParseReal from both sides: the texts it takes and the value each gives, and the texts it
// turns down. The first test writes doubles with to_chars in two formats, parses them back and
// compares bits, then tries hand-written spellings. The second expects false and an untouched
// output variable.
TEST(RealText, WhatToCharsWritesReadsBackBitForBit) {
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           0.1,
                           1.0 / 3.0,
                           536.0 / 320.0,
                           16.0 / 9.0,
                           2.5e-7,
                           123456789.125,
                           -42.75,
                           1e22,
                           1e23,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::epsilon()};
  for (const double value : values) {
    for (const std::chars_format format :
         {std::chars_format::general, std::chars_format::scientific}) {
      char buffer[64];
      const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
      ASSERT_EQ(ec, std::errc());
      const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
      // This starting value is not in the list, so a ParseReal that returned true without writing
      // would fail the comparison below.
      double read = 12345.0;
      ASSERT_TRUE(ParseReal(text, read)) << text;
      // Bits are compared because 0.0 == -0.0 holds, which would hide a lost sign.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value)) << text;
    }
  }
  // Texts with more digits than a double holds round to the nearest, as from_chars does.
  double read = 0;
  ASSERT_TRUE(ParseReal("0.1000000000000000055511151231257827021181583404541015625", read));
  EXPECT_EQ(read, 0.1);
  ASSERT_TRUE(ParseReal("1.", read));
  EXPECT_EQ(read, 1.0);
  ASSERT_TRUE(ParseReal(".5e1", read));
  EXPECT_EQ(read, 5.0);
  ASSERT_TRUE(ParseReal("-INF", read));
  EXPECT_EQ(read, -std::numeric_limits<double>::infinity());
  for (const std::string_view nan : {"nan", "NaN", "-nan", "nan(1)", "nan()"}) {
    ASSERT_TRUE(ParseReal(nan, read)) << nan;
    // NaN is the one value unequal to itself.
    EXPECT_NE(read, read) << nan;
  }
}

TEST(RealText, TextsThatAreNotAWholeRealAreRefusedAndLeaveTheValue) {
  using namespace std::string_view_literals;
  // The sv suffix keeps each literal's length, so the last text is two characters, a 1 and a NUL;
  // taken as a C string it would shrink to a valid 1. 1e400 is too large for a double and 1e-400
  // too small, so both are refused though well formed.
  for (const std::string_view text :
       {""sv,      "-"sv,      "."sv,      "+1"sv,    " 1"sv,     "1 "sv,  "1e"sv,
        "1e+"sv,   "e5"sv,     "0x10"sv,   "1,5"sv,   "1.5.2"sv,  "--1"sv, "infx"sv,
        "1e400"sv, "-1e400"sv, "1e-400"sv, "nan(1"sv, "nan(-)"sv, "1\0"sv}) {
    double value = 7.0;
    EXPECT_FALSE(ParseReal(text, value)) << '"' << text << '"';
    EXPECT_EQ(value, 7.0) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace sortie
