/*
 * Counts substrings and trims the ends of UTF-8 text. The overloads with a list join its entries
 * by "," and test whole characters at each end through trimmedLeft and trimmedRight. The overloads
 * without a list go byte by byte through isDefaultTrimmed, which is enough because its characters
 * are ASCII and never appear inside a longer UTF-8 sequence.
 */
#include "vfw/utils/StringUtils.h"

#include <algorithm>

namespace vfw::utils {

const std::vector<std::string> StringUtils::NEWLINE_TOKENS = {"\n", "\r"};
const std::vector<std::string> StringUtils::WHITESPACE_TOKENS = {" ", "\t"};

namespace {

// The byte length of the UTF-8 character that starts with `lead`.
size_t charLength(unsigned char lead) {
  // A stray continuation byte (0x80 to 0xBF) gets length 1, so trimming still advances on
  // malformed text.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool isContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

std::string joined(const std::vector<std::string>& charList) {
  std::string out;
  for (size_t i = 0; i < charList.size(); ++i) {
    // {" ", "\t"} becomes " ,\t", so a list of two or more entries strips commas too, while a
    // single entry adds none.
    if (i) out += ',';
    out += charList[i];
  }
  return out;
}

std::string_view trimmedLeft(std::string_view s, std::string_view chars) {
  while (!s.empty()) {
    // The min covers a text cut inside its last character, where remove_prefix must not go past
    // the end.
    size_t n = std::min(charLength(static_cast<unsigned char>(s[0])), s.size());
    if (chars.find(s.substr(0, n)) == std::string_view::npos) break;
    s.remove_prefix(n);
  }
  return s;
}

std::string_view trimmedRight(std::string_view s, std::string_view chars) {
  while (!s.empty()) {
    size_t start = s.size() - 1;
    // Walks back over at most three continuation bytes, since a UTF-8 character has at most four
    // bytes.
    while (start > 0 && s.size() - start < 4 &&
           isContinuation(static_cast<unsigned char>(s[start])))
      --start;
    if (chars.find(s.substr(start)) == std::string_view::npos) break;
    s.remove_suffix(s.size() - start);
  }
  return s;
}

}  // namespace

int StringUtils::count(std::string_view haystack, std::string_view needle, size_t offset,
                       size_t length) {
  size_t end = length == 0 ? haystack.size() : std::min(length, haystack.size());
  if (needle.empty() || offset >= end) return 0;
  std::string_view stretch = haystack.substr(offset, end - offset);
  if (needle.size() == 1)
    return static_cast<int>(std::count(stretch.begin(), stretch.end(), needle[0]));
  int n = 0;
  // The search resumes behind the whole match, so "aa" is found once in "aaa" and twice in "aaaa".
  for (size_t at = stretch.find(needle); at != std::string_view::npos;
       at = stretch.find(needle, at + needle.size()))
    ++n;
  return n;
}

std::string StringUtils::trim(std::string_view str) {
  return std::string(trimView(str));
}

std::string StringUtils::trim(std::string_view str, const std::vector<std::string>& charList) {
  std::string chars = joined(charList);
  return std::string(trimmedRight(trimmedLeft(str, chars), chars));
}

std::string StringUtils::trimLeft(std::string_view str) {
  size_t b = 0;
  while (b < str.size() && isDefaultTrimmed(str[b])) ++b;
  return std::string(str.substr(b));
}

std::string StringUtils::trimLeft(std::string_view str, const std::vector<std::string>& charList) {
  return std::string(trimmedLeft(str, joined(charList)));
}

std::string StringUtils::trimRight(std::string_view str) {
  size_t e = str.size();
  while (e > 0 && isDefaultTrimmed(str[e - 1])) --e;
  return std::string(str.substr(0, e));
}

std::string StringUtils::trimRight(std::string_view str, const std::vector<std::string>& charList) {
  return std::string(trimmedRight(str, joined(charList)));
}

}  // namespace vfw::utils
