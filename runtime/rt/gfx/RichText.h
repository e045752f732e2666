// The reader of the rich-text subset that text fields take: <font color size face>, <b>, <i>,
// <u>, <br/>, <p align>, and character entities (&lt; &gt; &amp; &quot; &apos; &nbsp; &#N;
// &#xH;). Tag and attribute names are case-insensitive; attribute values may be quoted with ' or "
// or bare. Unknown tags are dropped with their content kept; an unknown entity or a stray '<'
// stays as written. The result is plain text and the formats of its character ranges; nothing of
// the input is ever interpreted as anything but these tags.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/gfx/TextFormat.h"

namespace rt {

struct FormatRun {
  int begin = 0;  // character index (a character is one Unicode code point)
  int end = 0;    // one past the last character
  TextFormat format;
};

struct RichText {
  std::string text;             // UTF-8; line breaks as "\n"
  std::vector<FormatRun> runs;  // in text order; later runs win where they overlap
};

RichText parseRichText(std::string_view html);

}  // namespace rt
