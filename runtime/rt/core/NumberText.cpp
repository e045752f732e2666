/*
 * Converts between doubles and text, and wraps doubles to 32-bit integers. Printing takes the
 * shortest digits from std::to_chars and places the decimal point itself. The parsers trim white
 * space first and then differ in strictness: stringToNumber needs the whole text to be a number,
 * while parseInt and parseFloat read as far as they can. Decimal texts are measured by
 * decimalLiteralLength before parseDecimal converts them.
 */
#include "rt/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace rt {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Length of the decimal literal at the start of s ("12", "-1.5e3", ".5"), 0 when there is none.
size_t decimalLiteralLength(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  // One digit on either side of the point is enough: "5." and ".5" count, "." and "-" do not.
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++expDigits;
    // An exponent counts only with digits of its own: "2em" has length 1, so parseFloat reads 2.
    if (expDigits > 0) i = j;
  }
  return i;
}

// Expects text already measured by decimalLiteralLength, so strtod does not meet the hex, "inf" or
// "nan" forms it would also accept. The copy supplies the terminating zero that a view lacks.
double parseDecimal(std::string_view s) {
  std::string text(s);
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  return std::strtod(text.c_str(), nullptr);
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Above the largest radix, 36, so the callers' range tests reject it.
  return 99;
}

}  // namespace

std::string numberToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value == 0) return "0";
  // Shortest digits and decimal exponent from the scientific form "d.ddde±x".
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string_view sci(buf, res.ptr - buf);
  bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  size_t ePos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, ePos))
    if (c != '.') digits += c;
  int exponent = std::atoi(std::string(sci.substr(ePos + 1)).c_str());
  int k = static_cast<int>(digits.size());
  // 1234.5 has digits "12345" and exponent 3, so n is 4 and the point goes after the fourth digit.
  int n = exponent + 1;  // position of the decimal point relative to the digits
  std::string out = negative ? "-" : "";
  // Whole numbers are padded with zeros: 100 has the single digit "1" and n = 3, so two zeros
  // follow.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(n - k, '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, n);
    out += '.';
    out += digits.substr(n);
  } else if (-6 < n && n <= 0) {
    // 0.00015 has digits "15" and n = -3, so three zeros stand between the point and the digits.
    out += "0.";
    out.append(-n, '0');
    out += digits;
  } else {
    out += digits[0];
    if (k > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += (n - 1 >= 0) ? "+" : "-";
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

double stringToNumber(std::string_view text) {
  std::string_view s = trim(text);
  if (s.empty()) return 0;
  // Only an unsigned prefix with something after it is hex here; "0x" and "-0x1A" fall through to
  // the decimal check and give NaN.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    double v = 0;
    for (char c : s.substr(2)) {
      int d = digitValue(c);
      if (d >= 16) return std::numeric_limits<double>::quiet_NaN();
      v = v * 16 + d;
    }
    return v;
  }
  std::string_view unsignedPart = s;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    unsignedPart = s.substr(1);
  }
  if (unsignedPart == "Infinity")
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  // Trailing characters make the whole text NaN: "12px" fails here, while parseFloat gives 12.
  if (decimalLiteralLength(s) != s.size()) return std::numeric_limits<double>::quiet_NaN();
  return parseDecimal(s);
}

int32_t toInt32(double value) {
  // The cast maps the upper half of the unsigned range to negatives: 4294967295 becomes -1.
  return static_cast<int32_t>(toUint32(value));
}

uint32_t toUint32(double value) {
  if (!std::isfinite(value)) return 0;
  double t = std::trunc(value);
  // fmod keeps the sign of its first operand, so -1 stays -1 and is then shifted to 4294967295.
  // The cast needs a value within range, as converting any other double is undefined.
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<uint32_t>(m);
}

std::string numberToFixed(double value, int digits) {
  if (digits < 0) digits = 0;
  if (digits > 20) digits = 20;
  if (!std::isfinite(value) || std::fabs(value) >= 1e21) return numberToString(value);
  // Round on the exact binary value's decimal expansion, half away from zero.
  char buf[128];
  // Below 1e21 there are at most 21 whole digits, and with up to 45 decimals the text fits the
  // buffer.
  std::snprintf(buf, sizeof buf, "%.*f", digits + 25, std::fabs(value));
  std::string s(buf);
  size_t dot = s.find('.');
  std::string whole = s.substr(0, dot);
  std::string frac = s.substr(dot + 1, digits);
  // The first dropped digit decides: 1.005 is stored slightly below that value, so two decimals
  // give "1.00".
  bool roundUp = s[dot + 1 + digits] >= '5';
  std::string num = whole + frac;
  if (roundUp) {
    // Carries through trailing nines: 9.99 to one decimal starts as "99", turns to "00", gains a
    // leading 1 and reads "10.0".
    int i = static_cast<int>(num.size()) - 1;
    while (i >= 0 && num[i] == '9') num[i--] = '0';
    if (i < 0)
      num.insert(num.begin(), '1');
    else
      ++num[i];
  }
  std::string out = num.substr(0, num.size() - digits);
  if (digits > 0) out += "." + num.substr(num.size() - digits);
  // A negative value that rounds to zero loses its sign: -0.04 to one decimal is "0.0".
  bool allZero = out.find_first_not_of("0.") == std::string::npos;
  if (value < 0 && !allZero) out.insert(out.begin(), '-');
  return out;
}

double parseInt(std::string_view text, int radix) {
  std::string_view s = trim(text);
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  // The sign is already gone, so "-0x1F" gives -31. With any other radix the "0" is read as a
  // digit and the "x" is judged by that radix.
  if ((radix == 0 || radix == 16) && s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    s.remove_prefix(2);
    radix = 16;
  }
  if (radix == 0) radix = 10;
  if (radix < 2 || radix > 36) return std::numeric_limits<double>::quiet_NaN();
  double v = 0;
  size_t used = 0;
  for (char c : s) {
    int d = digitValue(c);
    if (d >= radix) break;
    v = v * radix + d;
    ++used;
  }
  // Also reached by a bare "0x", whose prefix was removed.
  if (used == 0) return std::numeric_limits<double>::quiet_NaN();
  return negative ? -v : v;
}

double parseFloat(std::string_view text) {
  std::string_view s = trim(text);
  std::string_view unsignedPart = s;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    negative = s[0] == '-';
    unsignedPart = s.substr(1);
  }
  if (unsignedPart.starts_with("Infinity"))
    return negative ? -std::numeric_limits<double>::infinity()
                    : std::numeric_limits<double>::infinity();
  size_t len = decimalLiteralLength(s);
  if (len == 0) return std::numeric_limits<double>::quiet_NaN();
  return parseDecimal(s.substr(0, len));
}

}  // namespace rt
