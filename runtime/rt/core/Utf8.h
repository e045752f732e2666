// UTF-8 encoding of single code points, for text built from character codes (typed keys, numeric
// character references).
#pragma once

#include <cstdint>
#include <string>

namespace rt {

// Appends the UTF-8 form of `codePoint`; a surrogate or a value beyond U+10FFFF, which has no
// UTF-8 form, appends U+FFFD instead.
void appendUtf8(std::string& out, uint32_t codePoint);

}  // namespace rt
