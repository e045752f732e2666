/*
 * Turns a byte offset into a line and column by scanning the text from its start.
 */
#include "rt/codec/TextPosition.h"

#include <algorithm>

namespace rt {

TextPosition TextPosition::of(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  TextPosition p{offset, 1, 1};
  // In "é=1", offset 2 gives column 2, because the second byte of é adds nothing.
  for (size_t i = 0; i < offset; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++p.line;
      p.column = 1;
    } else if ((c & 0xC0) != 0x80) {  // continuation bytes belong to the character before
      ++p.column;
    }
  }
  return p;
}

std::string TextPosition::describe() const {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
         std::to_string(offset) + ")";
}

}  // namespace rt
