/*
 * Lays out formatted text with Pango, measures it and draws it with cairo. The text is kept as
 * UTF-8 beside a table of character byte offsets and one format per character; changing any of
 * these marks the state dirty, and the next measurement or draw rebuilds the layouts. The text is
 * cut into blocks of equal alignment, each with its own Pango layout, stacked from top to bottom.
 * Text, offsets and formats must be replaced together, because one character index reaches into
 * all three.
 */
#include "rt/gfx/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <vector>

#include "rt/gfx/RichText.h"

namespace rt {

namespace {

// The font map and Pango context every layout shares, held by this process-wide pointer (Pango's
// own default map lives in thread-local storage, where leak checkers lose sight of it). Hinting
// is off so that glyph positions scale linearly: a layout measured once draws the same at any
// scale.
PangoFontMap* const sharedFontMap = pango_cairo_font_map_new();

PangoContext* sharedContext() {
  static PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(sharedFontMap);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(c, FALSE);
    return c;
  }();
  return context;
}

// Justify falls to the left case: addBlock turns on stretching separately, and a paragraph's last
// line then stays at the left.
PangoAlignment pangoAlignment(TextAlign a) {
  switch (a) {
    case TextAlign::Center:
      return PANGO_ALIGN_CENTER;
    case TextAlign::Right:
      return PANGO_ALIGN_RIGHT;
    default:
      return PANGO_ALIGN_LEFT;
  }
}

// Scales a channel of 0 to 255 to Pango's 16 bits, clamping first because a colour transform can
// push it out of range: 128 gives 32896, and 300 gives 65535.
guint16 channel16(double v) {
  return static_cast<guint16>(std::clamp(v, 0.0, 255.0) / 255.0 * 65535 + 0.5);
}

// The attributes of one character range in one resolved format.
void addAttributes(PangoAttrList* list, const TextFormat& f, guint begin, guint end,
                   const ColorTransform& ct) {
  auto add = [&](PangoAttribute* a) {
    a->start_index = begin;
    a->end_index = end;
    pango_attr_list_insert(list, a);
  };
  PangoFontDescription* desc = pango_font_description_new();
  pango_font_description_set_family(desc, f.font.value_or(DEFAULT_FONT).c_str());
  // Absolute sizes are device units rather than points, and the floor of 1 keeps a zero or
  // negative size usable.
  pango_font_description_set_absolute_size(desc, std::max(1.0, f.size.value_or(12)) * PANGO_SCALE);
  pango_font_description_set_weight(
      desc, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(
      desc, f.italic.value_or(false) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  add(pango_attr_font_desc_new(desc));
  pango_font_description_free(desc);
  uint32_t rgb = f.color.value_or(0);
  add(pango_attr_foreground_new(
      channel16(((rgb >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset),
      channel16(((rgb >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset),
      channel16((rgb & 0xFF) * ct.blueMultiplier + ct.blueOffset)));
  guint16 alpha = channel16(255 * ct.alphaMultiplier + ct.alphaOffset);
  // Pango takes an alpha of 0 as unset and would draw opaque, so a fully transparent colour
  // becomes 1 of 65535.
  if (alpha != 65535) add(pango_attr_foreground_alpha_new(std::max<guint16>(alpha, 1)));
  if (f.underline.value_or(false)) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (f.letterSpacing.value_or(0) != 0)
    add(pango_attr_letter_spacing_new(static_cast<int>(*f.letterSpacing * PANGO_SCALE)));
}

// Byte offsets of each character of a UTF-8 text, with the text's length at the end.
std::vector<size_t> characterOffsets(const std::string& text) {
  std::vector<size_t> offsets;
  // Bytes of the form 10xxxxxx continue a character and get no entry: "aéb" gives 0, 1, 3 and the
  // closing 4.
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) offsets.push_back(i);
  offsets.push_back(text.size());
  return offsets;
}

}  // namespace

struct TextLayout::State {
  // Consecutive paragraphs with one alignment, laid out together (Pango aligns whole layouts).
  struct Block {
    // Holds one reference, released by clearBlocks; copying a Block doesn't add another.
    PangoLayout* layout = nullptr;
    int firstChar = 0;
    int endChar = 0;
    TextAlign align = TextAlign::Left;
    double y = 0;
    double width = 0;
    double height = 0;
  };

  std::string text;
  std::vector<size_t> offsets{0};
  TextFormat defaultFormat = defaultTextFormat();
  std::vector<TextFormat> formats;  // per character, over the default format
  double width = 100;
  bool wordWrap = false;
  bool multiline = true;

  bool dirty = true;
  std::vector<Block> blocks;
  double textWidth = 0;
  double textHeight = 0;

  ~State() { clearBlocks(); }

  int length() const { return static_cast<int>(offsets.size()) - 1; }
  TextFormat resolved(int i) const {
    // An index at or past the end gives the default format, which lets callers ask for character 0
    // of an empty text.
    return i < length() ? defaultFormat.merged(formats[i]) : defaultFormat;
  }

  void clearBlocks() {
    for (Block& b : blocks) g_object_unref(b.layout);
    blocks.clear();
  }

  void setAttributes(const Block& b, const ColorTransform& ct) const {
    PangoAttrList* list = pango_attr_list_new();
    // Pango counts bytes from the start of the layout's own text: in a block that starts at byte
    // 3, the character at byte 5 is at 2.
    size_t base = offsets[b.firstChar];
    for (int i = b.firstChar; i < b.endChar;) {
      TextFormat f = resolved(i);
      int j = i + 1;
      while (j < b.endChar && resolved(j) == f) ++j;
      addAttributes(list, f, static_cast<guint>(offsets[i] - base),
                    static_cast<guint>(offsets[j] - base), ct);
      i = j;
    }
    // The loop adds nothing for an empty block; this range gives its empty line the height of the
    // right font.
    if (b.endChar == b.firstChar) addAttributes(list, resolved(b.firstChar), 0, G_MAXUINT, ct);
    pango_layout_set_attributes(b.layout, list);
    pango_attr_list_unref(list);
  }

  void addBlock(int first, int end, TextAlign align) {
    Block b{pango_layout_new(sharedContext()), first, end, align};
    std::string part = text.substr(offsets[first], offsets[end] - offsets[first]);
    // Both characters are one byte long, so the byte offsets still hold for the attributes.
    if (!multiline) std::replace(part.begin(), part.end(), '\n', ' ');
    pango_layout_set_text(b.layout, part.c_str(), static_cast<int>(part.size()));
    pango_layout_set_alignment(b.layout, pangoAlignment(align));
    pango_layout_set_justify(b.layout, align == TextAlign::Justify);
    // Pango has one spacing per layout, so the block's first character decides the leading for all
    // its lines.
    pango_layout_set_spacing(b.layout,
                             static_cast<int>(resolved(first).leading.value_or(0) * PANGO_SCALE));
    if (wordWrap) {
      pango_layout_set_width(b.layout, static_cast<int>(std::max(1.0, width) * PANGO_SCALE));
      pango_layout_set_wrap(b.layout, PANGO_WRAP_WORD_CHAR);
    }
    setAttributes(b, {});
    PangoRectangle logical;
    pango_layout_get_extents(b.layout, nullptr, &logical);
    b.width = double(logical.width) / PANGO_SCALE;
    b.height = double(logical.height) / PANGO_SCALE;
    blocks.push_back(b);
  }

  void layOut() {
    if (!dirty) return;
    dirty = false;
    clearBlocks();
    if (!multiline) {
      addBlock(0, length(), resolved(0).align.value_or(TextAlign::Left));
    } else {
      // Paragraphs end at "\n"; a paragraph's alignment is that of its first character.
      int blockStart = 0;
      TextAlign blockAlign = resolved(0).align.value_or(TextAlign::Left);
      for (int i = 0; i < length(); ++i) {
        // A newline at the very end stays in its block, where it makes an empty last line.
        if (text[offsets[i]] != '\n' || i + 1 >= length()) continue;
        TextAlign next = resolved(i + 1).align.value_or(TextAlign::Left);
        if (next == blockAlign) continue;
        // The newline between two blocks belongs to neither, as stacking them already breaks the
        // line. With "ab\ncd\nef" and only "ef" centred, the blocks are characters 0 to 5 and 6 to
        // 8, ends excluded.
        addBlock(blockStart, i, blockAlign);
        blockStart = i + 1;
        blockAlign = next;
      }
      addBlock(blockStart, length(), blockAlign);
    }
    textWidth = textHeight = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
      // Pango's spacing works only inside a layout, so the gap between blocks is added here.
      if (i > 0) textHeight += resolved(blocks[i].firstChar).leading.value_or(0);
      blocks[i].y = textHeight;
      textHeight += blocks[i].height;
      textWidth = std::max(textWidth, blocks[i].width);
    }
    // An empty text still has a block and thus the height of one line.
    if (length() == 0) textWidth = 0;
  }
};

TextLayout::TextLayout() : m_state(std::make_unique<State>()) {}
TextLayout::~TextLayout() = default;

void TextLayout::setText(std::string_view text) {
  RichText plain;
  plain.text.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      plain.text += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      plain.text += text[i];
    }
  }
  State& s = *m_state;
  s.text = std::move(plain.text);
  s.offsets = characterOffsets(s.text);
  s.formats.assign(s.length(), TextFormat{});
  s.dirty = true;
}

void TextLayout::setHtmlText(std::string_view html) {
  RichText rich = parseRichText(html);
  setText(rich.text);
  for (const FormatRun& run : rich.runs) setFormat(run.format, run.begin, run.end);
}

const std::string& TextLayout::text() const {
  return m_state->text;
}

void TextLayout::setDefaultFormat(const TextFormat& format) {
  // Merging over the built-in format rather than the current one fills each gap and forgets
  // earlier defaults.
  m_state->defaultFormat = defaultTextFormat().merged(format);
  m_state->dirty = true;
}

const TextFormat& TextLayout::defaultFormat() const {
  return m_state->defaultFormat;
}

void TextLayout::setFormat(const TextFormat& format, int begin, int end) {
  State& s = *m_state;
  // The end is settled first, since clamp needs an upper bound no less than 0. On five characters,
  // 3 to -1 becomes 3 to 5, and 8 to 9 becomes the empty 5 to 5.
  if (end < 0 || end > s.length()) end = s.length();
  begin = std::clamp(begin, 0, end);
  for (int i = begin; i < end; ++i) s.formats[i] = s.formats[i].merged(format);
  s.dirty = true;
}

TextFormat TextLayout::formatAt(int index) const {
  return m_state->resolved(std::max(0, index));
}

void TextLayout::setWidth(double width) {
  if (width == m_state->width) return;
  m_state->width = width;
  m_state->dirty = true;
}

void TextLayout::setWordWrap(bool wrap) {
  if (wrap == m_state->wordWrap) return;
  m_state->wordWrap = wrap;
  m_state->dirty = true;
}

void TextLayout::setMultiline(bool multiline) {
  if (multiline == m_state->multiline) return;
  m_state->multiline = multiline;
  m_state->dirty = true;
}

double TextLayout::textWidth() const {
  m_state->layOut();
  return m_state->textWidth;
}

double TextLayout::textHeight() const {
  m_state->layOut();
  return m_state->textHeight;
}

int TextLayout::numLines() const {
  m_state->layOut();
  int n = 0;
  for (const State::Block& b : m_state->blocks) n += pango_layout_get_line_count(b.layout);
  return n;
}

void TextLayout::draw(cairo_t* cr, double x, double y, const ColorTransform& ct) const {
  State& s = *m_state;
  s.layOut();
  if (s.length() == 0) return;
  for (const State::Block& b : s.blocks) {
    // Without wrapping Pango aligns within the widest line; the field's width is the box.
    double dx = 0;
    // A 40-pixel block in a 100-pixel field shifts by 30 when centred and by 60 when
    // right-aligned; a block wider than the field gets a negative shift.
    if (!s.wordWrap && b.align == TextAlign::Center) dx = (s.width - b.width) / 2;
    if (!s.wordWrap && b.align == TextAlign::Right) dx = s.width - b.width;
    // The transform goes into the attributes for this draw only; colours don't affect positions,
    // so the measured size holds.
    if (!ct.isIdentity()) s.setAttributes(b, ct);
    cairo_move_to(cr, x + dx, y + b.y);
    pango_cairo_show_layout(cr, b.layout);
    // Puts the plain colours back, since a later draw without a transform sets none itself.
    if (!ct.isIdentity()) s.setAttributes(b, {});
  }
}

}  // namespace rt
