/*
 * Splits a filter's pattern string at semicolons and tests file names against the pieces.
 */
#include "rt/pick/PickRequest.h"

#include <fnmatch.h>

namespace rt {

std::vector<std::string> FileFilter::patternList() const {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= patterns.size()) {
    size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    // Empty pieces are dropped: "*.jpg;;*.png" gives two patterns, and an empty string gives none,
    // so matches() is then false.
    if (end > start) out.push_back(patterns.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

bool FileFilter::matches(const std::string& fileName) const {
  for (const std::string& pattern : patternList())
    if (::fnmatch(pattern.c_str(), fileName.c_str(), FNM_CASEFOLD) == 0) return true;
  return false;
}

}  // namespace rt
