// The layout of a text field's text by Pango: plain text or the rich-text subset that the
// framework writes (<font color size face>, <b>, <i>, <u>, <br/>, <p align>, character
// entities), text formats over ranges, wrapping to a width, measurement and drawing. Measurement
// and drawing come from the same Pango layout, so a measured size is the drawn size.
//
// Rich text is parsed by our own small reader into plain text plus attribute runs; it is never
// handed to Pango as markup, so no user text can change how the rest is read. Unknown tags are
// dropped and their content kept; an unknown entity stays as written.
//
// Coordinates: the text's top-left corner is (0, 0) of the layout; a text field adds its own
// gutter around it.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

#include "rt/geom/ColorTransform.h"
#include "rt/gfx/TextFormat.h"

namespace rt {

class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Replaces the text with plain text in the default format ("\n" and "\r" break lines).
  void setText(std::string_view text);
  // Replaces the text with rich text; tags without a value for an attribute keep the default.
  void setHtmlText(std::string_view html);
  // The plain text (rich text without its tags, entities decoded, line breaks as "\n").
  const std::string& text() const;

  // The format beneath every run; changing it keeps the text and its runs.
  void setDefaultFormat(const TextFormat& format);
  const TextFormat& defaultFormat() const;
  // Applies the format's set attributes to the characters [begin, end) (character indexes,
  // clamped to the text; end < 0 means the end of the text).
  void setFormat(const TextFormat& format, int begin = 0, int end = -1);
  // The format in force at a character index, with every attribute set.
  TextFormat formatAt(int index) const;

  // The width to wrap at, in pixels; wrapping happens only with word wrap on.
  void setWidth(double width);
  void setWordWrap(bool wrap);
  // With multiline off, line breaks in the text are shown as spaces.
  void setMultiline(bool multiline);

  // The width of the widest line and the height of all lines, in pixels.
  double textWidth() const;
  double textHeight() const;
  int numLines() const;

  // Draws the text with its top-left corner at (x, y) of the context's user space, with the
  // colour transform applied to every colour.
  void draw(cairo_t* cr, double x = 0, double y = 0,
            const ColorTransform& colorTransform = {}) const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

}  // namespace rt
