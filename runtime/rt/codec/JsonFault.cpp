/*
 * Scans JSON text by recursive descent and returns the offset and reason of its first fault, or
 * nothing when the text is valid. It builds no values. The grammar methods share one cursor, m_i,
 * and each moves it past what it accepted; a false result passes straight up through the callers,
 * so the scan ends at the fault that was recorded. The depth limit bounds the recursion.
 */
#include "rt/codec/JsonFault.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace rt {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A recursive-descent check of the grammar; the first fault stops the scan.
class FaultFinder {
 public:
  FaultFinder(std::string_view text, size_t maxDepth) : m_s(text), m_maxDepth(maxDepth) {}

  std::optional<JsonFault> run() {
    // Trailing text is looked at only after a good value, so it cannot replace an earlier fault.
    if (value()) {
      skipSpace();
      if (m_i < m_s.size()) fail(m_i, "unexpected text after the document");
    }
    return m_fault;
  }

 private:
  // Returns false so that a caller can record the fault and give up in one statement.
  bool fail(size_t at, const char* reason) {
    m_fault = JsonFault{at, reason};
    return false;
  }
  bool atEnd() const { return m_i >= m_s.size(); }
  void skipSpace() {
    while (!atEnd() &&
           (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
      ++m_i;
  }

  bool value() {
    skipSpace();
    if (atEnd()) return fail(m_i, "unexpected end of input");
    switch (m_s[m_i]) {
      case '{':
        return container('}');
      case '[':
        return container(']');
      case '"':
        return string();
      case 't':
        return literal("true");
      case 'f':
        return literal("false");
      case 'n':
        return literal("null");
      default:
        if (m_s[m_i] == '-' || isDigit(m_s[m_i])) return number();
        return fail(m_i, "unexpected character");
    }
  }

  // An object (close '}') or an array (close ']').
  bool container(char close) {
    // The count goes down again only when a container closes, so siblings do not add up. With a
    // limit of 2, "[[[" fails at offset 2.
    if (++m_depth > m_maxDepth) return fail(m_i, "nesting too deep");
    ++m_i;
    skipSpace();
    // An empty container is accepted only here. After a comma the loop requires another entry, so
    // "[1,]" fails at offset 3.
    if (!atEnd() && m_s[m_i] == close) {
      ++m_i;
      --m_depth;
      return true;
    }
    for (;;) {
      if (close == '}') {
        skipSpace();
        if (atEnd()) return fail(m_i, "unexpected end of input");
        if (m_s[m_i] != '"') return fail(m_i, "expected a member name");
        if (!string()) return false;
        skipSpace();
        if (atEnd()) return fail(m_i, "unexpected end of input");
        if (m_s[m_i] != ':') return fail(m_i, "expected ':'");
        ++m_i;
      }
      if (!value()) return false;
      skipSpace();
      if (atEnd()) return fail(m_i, "unexpected end of input");
      if (m_s[m_i] == ',') {
        ++m_i;
        continue;
      }
      if (m_s[m_i] == close) {
        ++m_i;
        --m_depth;
        return true;
      }
      return fail(m_i, close == '}' ? "expected ',' or '}'" : "expected ',' or ']'");
    }
  }

  bool literal(std::string_view word) {
    // substr shortens itself at the end of the text, so a cut-off word such as "tru" simply
    // compares unequal.
    if (m_s.substr(m_i, word.size()) != word) return fail(m_i, "unexpected character");
    m_i += word.size();
    return true;
  }

  bool number() {
    const size_t start = m_i;
    bool whole = true;
    if (m_s[m_i] == '-') ++m_i;
    if (atEnd() || !isDigit(m_s[m_i])) return fail(m_i, "invalid number");
    // A leading zero stands alone: in "01" the number ends after the 0, and the caller finds the 1
    // as unexpected text.
    if (m_s[m_i] == '0')
      ++m_i;
    else
      while (!atEnd() && isDigit(m_s[m_i])) ++m_i;
    if (!atEnd() && m_s[m_i] == '.') {
      whole = false;
      ++m_i;
      if (atEnd() || !isDigit(m_s[m_i])) return fail(m_i, "invalid number");
      while (!atEnd() && isDigit(m_s[m_i])) ++m_i;
    }
    if (!atEnd() && (m_s[m_i] == 'e' || m_s[m_i] == 'E')) {
      whole = false;
      ++m_i;
      if (!atEnd() && (m_s[m_i] == '+' || m_s[m_i] == '-')) ++m_i;
      if (atEnd() || !isDigit(m_s[m_i])) return fail(m_i, "invalid number");
      while (!atEnd() && isDigit(m_s[m_i])) ++m_i;
    }
    // The strto functions need a terminated string, which a view into the text does not provide.
    const std::string token(m_s.substr(start, m_i - start));
    if (whole) {
      // Whole numbers must fit a signed or unsigned 64-bit integer.
      errno = 0;
      // Negative numbers are held to the signed range and the others to the unsigned one, so
      // 18446744073709551615 passes and -9223372036854775809 does not.
      if (token[0] == '-')
        std::strtoll(token.c_str(), nullptr, 10);
      else
        std::strtoull(token.c_str(), nullptr, 10);
      if (errno == ERANGE) return fail(start, "number out of range");
    } else if (std::isinf(std::strtod(token.c_str(), nullptr))) {
      // 1e400 becomes infinity and is refused; 1e-400 merely underflows and passes.
      return fail(start, "number out of range");
    }
    return true;
  }

  bool string() {
    // Keeps the place of the opening quote, where a missing closing quote is reported.
    const size_t start = m_i++;
    for (;;) {
      if (atEnd()) return fail(start, "unterminated string");
      const auto c = static_cast<unsigned char>(m_s[m_i]);
      if (c == '"') {
        ++m_i;
        return true;
      }
      if (c < 0x20) return fail(m_i, "control character in a string");
      if (c == '\\') {
        if (!escape()) return false;
      } else if (c >= 0x80) {
        if (!utf8()) return false;
      } else {
        ++m_i;
      }
    }
  }

  // Reads \uXXXX at m_i, returns the code unit or -1.
  long unit() {
    // A failed read leaves the cursor where it was; a good one moves it by the six characters of
    // the escape.
    if (m_s.substr(m_i, 2) != "\\u" || m_i + 6 > m_s.size()) return -1;
    long v = 0;
    for (size_t k = 2; k < 6; ++k) {
      const int h = hexValue(m_s[m_i + k]);
      if (h < 0) return -1;
      v = v * 16 + h;
    }
    m_i += 6;
    return v;
  }

  bool escape() {
    const size_t at = m_i;
    if (m_i + 1 >= m_s.size()) return fail(at, "unterminated string");
    const char e = m_s[m_i + 1];
    if (e != 'u') {
      if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos)
        return fail(at, "invalid escape");
      m_i += 2;
      return true;
    }
    const long first = unit();
    if (first < 0) return fail(at, "invalid \\u escape");
    // A low surrogate is valid only as the second half of a pair, and that half is read below.
    if (first >= 0xDC00 && first <= 0xDFFF) return fail(at, "unpaired surrogate");
    if (first >= 0xD800 && first <= 0xDBFF) {
      const long second = unit();
      if (second < 0xDC00 || second > 0xDFFF) return fail(at, "unpaired surrogate");
    }
    return true;
  }

  bool utf8() {
    const auto b = [this](size_t k) { return static_cast<unsigned char>(m_s[m_i + k]); };
    const unsigned char c = b(0);
    size_t length;
    uint32_t cp;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 up would exceed 0x10FFFF,
    // so neither counts as a lead byte.
    if (c >= 0xC2 && c <= 0xDF)
      length = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
      length = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
      length = 4, cp = c & 0x07;
    else
      return fail(m_i, "invalid UTF-8");
    if (m_i + length > m_s.size()) return fail(m_i, "invalid UTF-8");
    for (size_t k = 1; k < length; ++k) {
      if ((b(k) & 0xC0) != 0x80) return fail(m_i, "invalid UTF-8");
      // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      cp = (cp << 6) | (b(k) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. E0 80 80 decodes to 0,
    // below 0x800, and is refused as overlong.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
      return fail(m_i, "invalid UTF-8");
    m_i += length;
    return true;
  }

  std::string_view m_s;
  size_t m_maxDepth;
  size_t m_i = 0;
  size_t m_depth = 0;
  std::optional<JsonFault> m_fault;
};

}  // namespace

std::optional<JsonFault> findJsonFault(std::string_view text, size_t maxDepth) {
  return FaultFinder(text, maxDepth).run();
}

}  // namespace rt
