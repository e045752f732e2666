#include "rt/display/TextField.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

namespace {

// Plain text in the rich-text form: the markup characters as entities, line breaks as <br/>.
std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
      case '\r':
        out += "<br/>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The number of bytes of the last UTF-8 character of the text.
size_t lastCharacterSize(const std::string& text) {
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[text.size() - n]) & 0xC0) == 0x80) ++n;
  return std::min(n, text.size());
}

int characterCount(std::string_view text) {
  int n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

TextField::TextField() {
  m_layout.setDefaultFormat(defaultTextFormat());
  m_selectable = true;
  relayout();
}

TextField::~TextField() = default;

const std::string& TextField::text() const {
  return m_layout.text();
}

void TextField::setText(const std::string& text) {
  m_layout.setText(text);
  m_htmlText = escapeMarkup(m_layout.text());
  relayout();
}

void TextField::appendText(std::string_view more) {
  setHtmlText(m_htmlText + escapeMarkup(more));
}

void TextField::setHtmlText(const std::string& html) {
  if (m_drawStamp == m_htmlStamp && html == m_htmlText) return;
  m_layout.setHtmlText(html);
  m_htmlText = html;
  relayout();
  m_htmlStamp = m_drawStamp;
}

int TextField::length() const {
  return characterCount(text());
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
  m_layout.setDefaultFormat(m_layout.defaultFormat().merged(format));
  relayout();
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
  if (begin < 0)
    m_layout.setFormat(format, 0, -1);
  else
    m_layout.setFormat(format, begin, end < 0 ? begin + 1 : end);
  relayout();
}

TextFormat TextField::getTextFormat(int index) const {
  return text().empty() ? defaultTextFormat().merged(m_layout.defaultFormat())
                        : m_layout.formatAt(index);
}

uint32_t TextField::textColor() const {
  return getTextFormat(0).color.value_or(0);
}

void TextField::setTextColor(uint32_t rgb) {
  TextFormat color;
  color.color = rgb;
  m_layout.setDefaultFormat(m_layout.defaultFormat().merged(color));
  m_layout.setFormat(color, 0, -1);
  relayout();
}

double TextField::textWidth() const {
  return m_layout.textWidth();
}
double TextField::textHeight() const {
  return m_layout.textHeight();
}
int TextField::numLines() const {
  return m_layout.numLines();
}

void TextField::setAutoSize(TextFieldAutoSize v) {
  m_autoSize = v;
  relayout();
}

void TextField::setWordWrap(bool v) {
  m_wordWrap = v;
  relayout();
}

void TextField::setMultiline(bool v) {
  m_multiline = v;
  relayout();
}

void TextField::setWidth(double v) {
  m_boxWidth = std::max(0.0, v / (scaleX() == 0 ? 1 : std::abs(scaleX())));
  relayout();
}

void TextField::setHeight(double v) {
  m_boxHeight = std::max(0.0, v / (scaleY() == 0 ? 1 : std::abs(scaleY())));
  relayout();
}

bool TextField::typeText(std::string_view typed) {
  if (!editable() || typed.empty()) return false;
  if (m_maxChars > 0 && length() + characterCount(typed) > m_maxChars) return false;
  appendText(typed);
  return true;
}

bool TextField::eraseLast() {
  if (!editable() || text().empty()) return false;
  std::string t = text();
  t.resize(t.size() - lastCharacterSize(t));
  setText(t);
  return true;
}

Rectangle TextField::contentBounds(bool) const {
  return {0, 0, m_boxWidth, m_boxHeight};
}

void TextField::relayout() {
  drawingChanged();
  m_layout.setMultiline(m_multiline);
  m_layout.setWordWrap(m_wordWrap);
  m_layout.setWidth(std::max(0.0, m_boxWidth - 2 * GUTTER));
  if (m_autoSize == TextFieldAutoSize::None) return;
  if (!m_wordWrap) {
    double oldWidth = m_boxWidth;
    m_boxWidth = textWidth() + 2 * GUTTER;
    m_layout.setWidth(m_boxWidth - 2 * GUTTER);
    // The anchored edge stays where it was.
    double grown = (m_boxWidth - oldWidth) * scaleX();
    if (m_autoSize == TextFieldAutoSize::Center) setX(x() - grown / 2);
    if (m_autoSize == TextFieldAutoSize::Right) setX(x() - grown);
  }
  m_boxHeight = textHeight() + 2 * GUTTER;
}

namespace {
const ClassRegistration registration =
    describe<TextField>()
        .base<InteractiveObject>()
        .kind(ClassKind::TextField)
        .runtimeClass()
        .property("text", &TextField::text, &TextField::setText)
        .property("htmlText", &TextField::htmlText, &TextField::setHtmlText)
        .property("textWidth", &TextField::textWidth, nullptr)
        .property("textHeight", &TextField::textHeight, nullptr);
}

}  // namespace rt
