// Line and column of a byte offset in a text, for parse errors that name where they happened.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

struct TextPosition {
  size_t offset;  // bytes from the start, 0-based
  size_t line;    // 1-based
  size_t column;  // 1-based, in characters (UTF-8 sequences count once)

  // The position of `offset` in `text` (clamped to its end).
  static TextPosition of(std::string_view text, size_t offset);
  // "line L, column C (byte B)".
  std::string describe() const;
};

}  // namespace rt
