// Reads a real written in decimal, exactly: the nearest double, as the text of to_chars reads
// back bit for bit. The tools' parser for reals, where std::from_chars on a double is not in
// every standard library (libc++ 14 lacks it).
#pragma once

#include <string_view>

namespace sortie {

// Reads all of `text` as [-]digits[.digits][(e|E)[+|-]digits] (at least one digit before the
// exponent), or inf, infinity or nan (or nan(chars)) in any case with an optional minus, as
// from_chars in its general format does: no leading blank or plus sign, no hexadecimal. False,
// and `value` unchanged, for any other text and for a finite text beyond the range of a double.
bool ParseReal(std::string_view text, double& value);

}  // namespace sortie
