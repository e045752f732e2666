// Counting and trimming of texts, as the CSV parser uses them. Positions are byte offsets into the
// UTF-8 text; trimming strips whole characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vfw::utils {

class StringUtils {
 public:
  static const std::vector<std::string> NEWLINE_TOKENS;     // line feed, carriage return
  static const std::vector<std::string> WHITESPACE_TOKENS;  // space, tab

  // Non-overlapping occurrences of `needle` from `offset` up to the end position `length`
  // (0: the end of the text). An empty needle counts 0.
  static int count(std::string_view haystack, std::string_view needle, size_t offset = 0,
                   size_t length = 0);

  // Strips, from both ends, every character that occurs in the list's entries joined by ",";
  // the default list (white space and line breaks) therefore also strips ",".
  static std::string trim(std::string_view str);
  static std::string trim(std::string_view str, const std::vector<std::string>& charList);
  static std::string trimLeft(std::string_view str);
  static std::string trimLeft(std::string_view str, const std::vector<std::string>& charList);
  static std::string trimRight(std::string_view str);
  static std::string trimRight(std::string_view str, const std::vector<std::string>& charList);

  // trim with the default list, as a view into `str` (inline: parsers trim every field).
  static std::string_view trimView(std::string_view str) {
    size_t b = 0, e = str.size();
    while (b < e && isDefaultTrimmed(str[b])) ++b;
    while (e > b && isDefaultTrimmed(str[e - 1])) --e;
    return str.substr(b, e - b);
  }

  // The characters the default list strips: white space, line breaks and the "," that joins them.
  static bool isDefaultTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
  }
};

}  // namespace vfw::utils
