// A rectangle of plain or rich text laid out by Pango, with a border and a background, sizing to
// its text when asked, wrapping, and taking typed text when editable.
//
// The field's box is its own width and height (writing width or height changes the box, not the
// scale). The text stands GUTTER pixels inside the box on every side; measurement (textWidth,
// textHeight) and drawing come from the same layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rt/display/InteractiveObject.h"
#include "rt/gfx/TextFormat.h"
#include "rt/gfx/TextLayout.h"

namespace rt {

// Which edge stays in place when a field sizes itself to its text; None keeps the box.
enum class TextFieldAutoSize { None, Left, Center, Right };
// Dynamic fields show text; input fields also take typed text.
enum class TextFieldType { Dynamic, Input };

class TextField : public InteractiveObject {
 public:
  // The space between the box and the text, in pixels, on each side.
  static constexpr double GUTTER = 2;

  TextField();
  ~TextField() override;

  // The plain text; writing it shows it in the default format.
  const std::string& text() const;
  void setText(const std::string& text);
  // Appends plain text, keeping the rich text already there.
  void appendText(std::string_view text);
  // The rich text form of the field's text; writing it parses the markup.
  const std::string& htmlText() const { return m_htmlText; }
  void setHtmlText(const std::string& html);
  int length() const;

  // The format for text written after this call.
  const TextFormat& defaultTextFormat() const { return m_layout.defaultFormat(); }
  void setDefaultTextFormat(const TextFormat& format);
  // Applies a format to the characters [begin, end) of the current text (end < 0: to the end).
  void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
  // The format at a character index (the default format for an empty field).
  TextFormat getTextFormat(int index = 0) const;
  // The colour of the whole text (0xRRGGBB).
  uint32_t textColor() const;
  void setTextColor(uint32_t rgb);

  // The measured size of the text, without the gutter.
  double textWidth() const;
  double textHeight() const;
  int numLines() const;

  TextFieldAutoSize autoSize() const { return m_autoSize; }
  void setAutoSize(TextFieldAutoSize v);
  bool wordWrap() const { return m_wordWrap; }
  void setWordWrap(bool v);
  bool multiline() const { return m_multiline; }
  void setMultiline(bool v);
  bool selectable() const { return m_selectable; }
  void setSelectable(bool v) { m_selectable = v; }
  TextFieldType type() const { return m_type; }
  void setType(TextFieldType v) { m_type = v; }
  // True for input fields.
  bool editable() const { return m_type == TextFieldType::Input; }
  // Typed characters beyond this many are dropped (0: no limit).
  int maxChars() const { return m_maxChars; }
  void setMaxChars(int v) { m_maxChars = v; }
  bool border() const { return m_border; }
  void setBorder(bool v) {
    m_border = v;
    drawingChanged();
  }
  uint32_t borderColor() const { return m_borderColor; }
  void setBorderColor(uint32_t rgb) {
    m_borderColor = rgb;
    drawingChanged();
  }
  bool background() const { return m_background; }
  void setBackground(bool v) {
    m_background = v;
    drawingChanged();
  }
  uint32_t backgroundColor() const { return m_backgroundColor; }
  void setBackgroundColor(uint32_t rgb) {
    m_backgroundColor = rgb;
    drawingChanged();
  }

  // The size of the box in the field's own coordinates.
  double boxWidth() const { return m_boxWidth; }
  double boxHeight() const { return m_boxHeight; }
  // Writing the width or height sets the box (in the field's own units), as text fields do.
  void setWidth(double v) override;
  void setHeight(double v) override;

  // Inserts typed text at the end of an input field (respecting maxChars); returns whether it did.
  bool typeText(std::string_view typed);
  // Removes the last character of an input field (the backspace key).
  bool eraseLast();

  // The layout the renderer draws, at (GUTTER, GUTTER) of the box.
  const TextLayout& layout() const { return m_layout; }

  Rectangle contentBounds(bool withStrokes) const override;
  uint64_t drawKey() const override { return m_drawStamp; }

 private:
  // Lays the text out again at the box width and, with autoSize, fits the box to the text.
  void relayout();
  // Takes a new draw stamp after what the field draws changed.
  void drawingChanged() {
    m_drawStamp = nextChangeStamp();
    invalidatePaint();
  }

  uint64_t m_drawStamp = nextChangeStamp();
  TextLayout m_layout;
  std::string m_htmlText;
  // The draw stamp that the last setHtmlText left: while it holds, nothing has changed the text
  // or its look since, and setting the same rich text again has nothing to do.
  uint64_t m_htmlStamp = 0;
  double m_boxWidth = 100;
  double m_boxHeight = 100;
  TextFieldAutoSize m_autoSize = TextFieldAutoSize::None;
  TextFieldType m_type = TextFieldType::Dynamic;
  int m_maxChars = 0;
  uint32_t m_borderColor = 0x000000;
  uint32_t m_backgroundColor = 0xFFFFFF;
  bool m_wordWrap = false;
  bool m_multiline = false;
  bool m_selectable = true;
  bool m_border = false;
  bool m_background = false;
};

}  // namespace rt
