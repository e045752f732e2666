/*
 * Turns a small set of HTML tags and entities into plain text plus format runs over it.
 * Reader::read walks the input once: readTag recognises a tag and apply opens or closes a run for
 * it, while other input goes through append one character at a time. Open tags sit on a stack that
 * points into the list of runs, and a run gets its end when its tag is closed. Input that does not
 * parse as a tag or entity is kept as text.
 */
#include "rt/gfx/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>

#include "rt/core/Utf8.h"

namespace rt {

namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// The character an entity body (between '&' and ';') stands for.
std::optional<uint32_t> entity(std::string_view body) {
  std::string name = lower(body);
  if (name == "lt") return '<';
  if (name == "gt") return '>';
  if (name == "amp") return '&';
  if (name == "quot") return '"';
  if (name == "apos") return '\'';
  if (name == "nbsp") return 0xA0;
  if (name.size() > 1 && name[0] == '#') {
    bool hex = name[1] == 'x';
    std::string_view digits = std::string_view(name).substr(hex ? 2 : 1);
    uint32_t cp = 0;
    auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // The number must use up the whole body, so "#65" and "#x41" both give 'A', while "#65z" gives
    // nothing and stays in the text as written.
    if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) return cp;
  }
  return std::nullopt;
}

std::optional<uint32_t> parseColor(std::string_view v) {
  if (!v.empty() && v[0] == '#')
    v.remove_prefix(1);
  else if (v.size() > 1 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X'))
    v.remove_prefix(2);
  uint32_t rgb = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), rgb, 16);
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return std::nullopt;
  // Digits above the low 24 bits are accepted and dropped: "80FF0000" gives FF0000.
  return rgb & 0xFFFFFF;
}

struct Tag {
  std::string name;
  bool closing = false;
  std::vector<std::pair<std::string, std::string>> attributes;

  // The key must be lower case, as readTag stores it. Of duplicate attributes the first wins.
  std::optional<std::string> attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return v;
    return std::nullopt;
  }
};

// Reads a tag starting at html[pos] == '<'; advances pos past '>'. None when it is not a tag.
std::optional<Tag> readTag(std::string_view html, size_t& pos) {
  size_t i = pos + 1;
  Tag tag;
  if (i < html.size() && html[i] == '/') {
    tag.closing = true;
    ++i;
  }
  size_t nameStart = i;
  while (i < html.size() && std::isalnum(static_cast<unsigned char>(html[i]))) ++i;
  // A '<' with no name after it, as in "a < b", is not a tag. pos is still untouched, so the
  // caller can treat the '<' as text.
  if (i == nameStart) return std::nullopt;
  tag.name = lower(html.substr(nameStart, i - nameStart));
  // Each pass moves i on: it skips a space or slash, reads a key, or, when the key is empty, at
  // least takes the '='. A change here must keep that, or the loop will not end.
  while (i < html.size() && html[i] != '>') {
    unsigned char c = html[i];
    if (std::isspace(c) || c == '/') {
      ++i;
      continue;
    }
    size_t keyStart = i;
    while (i < html.size() && html[i] != '=' && html[i] != '>' &&
           !std::isspace(static_cast<unsigned char>(html[i])))
      ++i;
    std::string key = lower(html.substr(keyStart, i - keyStart));
    while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i]))) ++i;
    std::string value;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && std::isspace(static_cast<unsigned char>(html[i]))) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        // Searching for the matching quote lets a quoted value contain '>' and spaces. Without a
        // closing quote the whole tag is refused.
        char quote = html[i++];
        size_t end = html.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        value = html.substr(i, end - i);
        i = end + 1;
      } else {
        size_t start = i;
        while (i < html.size() && html[i] != '>' &&
               !std::isspace(static_cast<unsigned char>(html[i])))
          ++i;
        value = html.substr(start, i - start);
      }
    }
    tag.attributes.emplace_back(std::move(key), std::move(value));
  }
  if (i >= html.size()) return std::nullopt;
  pos = i + 1;
  return tag;
}

class Reader {
 public:
  RichText read(std::string_view html) {
    size_t pos = 0;
    while (pos < html.size()) {
      char c = html[pos];
      if (c == '<') {
        size_t at = pos;
        if (auto tag = readTag(html, pos)) {
          apply(*tag);
          continue;
        }
        pos = at;
      }
      if (c == '&') {
        size_t semi = html.find(';', pos);
        // The limit stops a lone '&' from pairing with a distant semicolon. "&#x10FFFF;", with its
        // semicolon 9 places on, still fits.
        if (semi != std::string_view::npos && semi - pos <= 10) {
          if (auto cp = entity(html.substr(pos + 1, semi - pos - 1))) {
            std::string s;
            appendUtf8(s, *cp == 0
                              ? 0xFFFD
                              : *cp);  // a reference to NUL stands for the replacement character
            append(s);
            pos = semi + 1;
            continue;
          }
        }
      }
      if (c == '\r') {
        append("\n");
        pos += (pos + 1 < html.size() && html[pos + 1] == '\n') ? 2 : 1;
        continue;
      }
      // One UTF-8 sequence as it is.
      size_t len = 1;
      while (pos + len < html.size() &&
             (static_cast<unsigned char>(html[pos + len]) & 0xC0) == 0x80)
        ++len;
      append(html.substr(pos, len));
      pos += len;
    }
    closeAll();
    // Runs may be removed only after closeAll, because open tags refer to them by index. Tags with
    // no visible effect, such as a <p> without align, leave default formats that go here too.
    std::erase_if(m_result.runs,
                  [](const FormatRun& r) { return r.end <= r.begin || r.format == TextFormat{}; });
    return std::move(m_result);
  }

 private:
  struct Open {
    std::string name;
    size_t run;  // index of its run in the result, so that outer runs stay before inner ones
    TextFormat format;
  };

  // Takes exactly one character per call, since m_chars grows by one whatever its length in bytes.
  // The break owed after </p> is written when more text comes, so "<p>a</p><p>b</p>" gives "a\nb"
  // with no newline at the end. A newline as the next character serves as that break itself.
  void append(std::string_view s) {
    if (m_pendingBreak && s != "\n") breakLine();
    m_pendingBreak = false;
    m_result.text += s;
    ++m_chars;
  }
  // Adds nothing at the start of the text or after a newline, so empty paragraphs leave no blank
  // lines.
  void breakLine() {
    if (!m_result.text.empty() && m_result.text.back() != '\n') {
      m_result.text += '\n';
      ++m_chars;
    }
  }

  void apply(const Tag& tag) {
    if (tag.name == "br") {
      m_pendingBreak = false;
      m_result.text += '\n';
      ++m_chars;
      return;
    }
    if (tag.closing) {
      close(tag.name);
      if (tag.name == "p") m_pendingBreak = true;
      return;
    }
    TextFormat f;
    if (tag.name == "b") {
      f.bold = true;
    } else if (tag.name == "i") {
      f.italic = true;
    } else if (tag.name == "u") {
      f.underline = true;
    } else if (tag.name == "font") {
      if (auto v = tag.attribute("color")) f.color = parseColor(*v);
      if (auto v = tag.attribute("face"); v && !v->empty()) f.font = *v;
      if (auto v = tag.attribute("size")) f.size = parseSize(*v);
    } else if (tag.name == "p") {
      breakLine();
      m_pendingBreak = false;
      if (auto v = tag.attribute("align")) {
        std::string a = lower(*v);
        if (a == "center")
          f.align = TextAlign::Center;
        else if (a == "right")
          f.align = TextAlign::Right;
        else if (a == "justify")
          f.align = TextAlign::Justify;
        else if (a == "left")
          f.align = TextAlign::Left;
      }
    } else {
      return;  // unknown tag: dropped, content kept
    }
    // The run starts empty, and finish sets its end when the tag closes. Its format holds just
    // what this tag sets, so nested tags give overlapping runs, the outer one first.
    m_result.runs.push_back({m_chars, m_chars, f});
    m_open.push_back({tag.name, m_result.runs.size() - 1, f});
  }

  // Font sizes may be absolute ("14") or relative to the size in force ("+2", "-1").
  std::optional<double> parseSize(std::string_view v) const {
    if (v.empty()) return std::nullopt;
    bool relative = v[0] == '+' || v[0] == '-';
    int sign = v[0] == '-' ? -1 : 1;
    if (relative) v.remove_prefix(1);
    double n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
    if (!relative) return n;
    double base = defaultTextFormat().size.value_or(12);
    // The stack goes from outer to inner, so the innermost size wins; the tag being read is not on
    // it yet. Sizes are stored resolved: "-4" inside a size of 20 gives 16, and another "-4"
    // inside that gives 12.
    for (const Open& o : m_open)
      if (o.format.size) base = *o.format.size;
    return std::max(1.0, base + sign * n);
  }

  // Closes the innermost open tag of that name and every tag opened inside it.
  void close(const std::string& name) {
    auto it =
        std::find_if(m_open.rbegin(), m_open.rend(), [&](const Open& o) { return o.name == name; });
    if (it == m_open.rend()) return;
    // The index of the matching tag, which is also how many tags stay open. With b, i and font
    // open, closing i gives 2 - 1 = 1, so font and i are finished and b remains.
    size_t keep = static_cast<size_t>(m_open.rend() - it) - 1;
    while (m_open.size() > keep) {
      finish(m_open.back());
      m_open.pop_back();
    }
  }
  void closeAll() {
    while (!m_open.empty()) {
      finish(m_open.back());
      m_open.pop_back();
    }
  }
  void finish(const Open& o) { m_result.runs[o.run].end = m_chars; }

  RichText m_result;
  std::vector<Open> m_open;
  // Counts the characters in m_result.text, not its bytes, and run positions are in this unit.
  // Code that adds to the text must raise it to match.
  int m_chars = 0;
  bool m_pendingBreak = false;
};

}  // namespace

RichText parseRichText(std::string_view html) {
  return Reader().read(html);
}

}  // namespace rt
