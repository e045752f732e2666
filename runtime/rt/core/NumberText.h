// Number and text conversions with the runtime's semantics: the shortest text that reads back as
// the same number, and the forgiving parse of a numeric text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Shortest round-trip form: "0.30000000000000004", "1e+21", "1.5", "100", "NaN", "-Infinity";
// -0 reads "0". Exponent form below 1e-6 and from 1e21 on.
std::string numberToString(double value);

// A whole text as a number: surrounding white space ignored, "" is 0, "0x1A" is 26, "1e3" is
// 1000, "Infinity" with an optional sign; anything else is NaN.
double stringToNumber(std::string_view text);

// Wrapping conversions: NaN and infinities give 0, fractions are cut toward zero.
int32_t toInt32(double value);
uint32_t toUint32(double value);

// Fixed-point text with `digits` decimals (0 to 20), rounding half away from zero on the
// decimal digits; large magnitudes (>= 1e21) fall back to numberToString.
std::string numberToFixed(double value, int digits);

// The leading integer of a text in a radix (2..36, 0 for auto with "0x"), NaN when none.
double parseInt(std::string_view text, int radix = 0);
// The leading decimal number of a text, NaN when none.
double parseFloat(std::string_view text);

}  // namespace rt
