// A text format: the character and paragraph attributes of a run of text. Every attribute is
// optional; an absent one leaves the attribute beneath it (the default format) in force.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rt {

enum class TextAlign { Left, Center, Right, Justify };

struct TextFormat {
  std::optional<std::string> font{};  // a font family name, e.g. "WenQuanYi Micro Hei"
  std::optional<double> size{};       // in pixels
  std::optional<uint32_t> color{};    // 0xRRGGBB
  std::optional<bool> bold{};
  std::optional<bool> italic{};
  std::optional<bool> underline{};
  std::optional<double> leading{};        // extra pixels between lines
  std::optional<double> letterSpacing{};  // extra pixels between characters
  std::optional<TextAlign> align{};

  // This format with every attribute that `over` sets taken from it.
  TextFormat merged(const TextFormat& over) const {
    TextFormat r = *this;
    if (over.font) r.font = over.font;
    if (over.size) r.size = over.size;
    if (over.color) r.color = over.color;
    if (over.bold) r.bold = over.bold;
    if (over.italic) r.italic = over.italic;
    if (over.underline) r.underline = over.underline;
    if (over.leading) r.leading = over.leading;
    if (over.letterSpacing) r.letterSpacing = over.letterSpacing;
    if (over.align) r.align = over.align;
    return r;
  }
  bool operator==(const TextFormat&) const = default;
};

// The font used when a format names none: the project's CJK font, which also covers Latin text.
inline constexpr const char* DEFAULT_FONT = "WenQuanYi Micro Hei";
// The format in force beneath every other: the default font, 12 pixels, black, left-aligned.
inline TextFormat defaultTextFormat() {
  return {DEFAULT_FONT, 12.0, 0x000000u, false, false, false, 0.0, 0.0, TextAlign::Left};
}

}  // namespace rt
