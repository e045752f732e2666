#include "vfw/utils/csv/CsvParser.h"

#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vfw/utils/StringUtils.h"

namespace vfw::utils::csv {

namespace {

// Calls `each(piece, odd)` for every piece of `text` between occurrences of `sep`, with whether
// the piece holds an odd number of `token`s. An empty separator leaves the text whole. Single
// characters are found in one pass over the text.
template <typename Each>
void forEachPiece(std::string_view text, std::string_view sep, std::string_view token,
                  Each&& each) {
  if (sep.empty()) {
    each(text, StringUtils::count(text, token) & 1);
    return;
  }
  if (sep.size() == 1 && token.size() <= 1) {
    const char s = sep[0];
    const int t = token.empty() ? -1 : static_cast<unsigned char>(token[0]);
    size_t start = 0;
    bool odd = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == s) {
        each(text.substr(start, i - start), odd);
        start = i + 1;
        odd = false;
      } else if (static_cast<unsigned char>(c) == t) {
        odd = !odd;
      }
    }
    each(text.substr(start), odd);
    return;
  }
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    std::string_view piece =
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    each(piece, StringUtils::count(piece, token) & 1);
    if (at == std::string_view::npos) return;
    start = at + sep.size();
  }
}

// The value of a field: a quoted field without line breaks loses its quotes, and each doubled
// quote inside becomes one. The value is made straight from the parsed text; only a field with
// doubled quotes is first rebuilt, in `scratch`.
rt::Value fieldValue(std::string_view field, std::string& scratch) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return rt::Value(field);
  std::string_view inner = field.substr(1, field.size() - 2);
  size_t firstPair = std::string_view::npos;
  for (size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (c == '\r' || c == '\n') return rt::Value(field);
    if (c == '"' && firstPair == std::string_view::npos && i + 1 < inner.size() &&
        inner[i + 1] == '"')
      firstPair = i;
  }
  if (firstPair == std::string_view::npos) return rt::Value(inner);
  scratch.clear();
  size_t from = 0;
  for (size_t pair = firstPair; pair != std::string_view::npos; pair = inner.find("\"\"", from)) {
    scratch.append(inner.substr(from, pair + 1 - from));
    from = pair + 2;
  }
  scratch.append(inner.substr(from));
  return rt::Value(std::string_view(scratch));
}

// The text of one field while its parts are joined: the first part trimmed, then each further part
// after a separator, untrimmed. Parts are consecutive in the record, so the field stays a view of
// it unless trimming cut the first part's end; only then is it copied.
class FieldText {
 public:
  void start(std::string_view part) {
    _view = StringUtils::trimView(part);
    _cut = _view.data() + _view.size() != part.data() + part.size();
    if (_cut) _copy.assign(_view);
  }
  void join(std::string_view sep, std::string_view part) {
    if (_cut) {
      _copy.append(sep).append(part);
      _view = _copy;
    } else {
      _view = std::string_view(_view.data(),
                               static_cast<size_t>(part.data() + part.size() - _view.data()));
    }
  }
  rt::Value value() { return fieldValue(_view, _scratch); }

 private:
  std::string_view _view;
  std::string _copy;
  std::string _scratch;
  bool _cut = false;
};

// Finds the next of three characters in a text, sixteen bytes at a time where the processor
// allows: most of a table is ordinary characters between them.
class SpecialFinder {
 public:
  SpecialFinder(char a, char b, char c) : m_a(a), m_b(b), m_c(c) {}

  // The position of the first of the three characters at or after `i`, or `n`.
  size_t next(const char* text, size_t i, size_t n) const {
#if defined(__SSE2__)
    const __m128i a = _mm_set1_epi8(m_a), b = _mm_set1_epi8(m_b), c = _mm_set1_epi8(m_c);
    for (; i + 16 <= n; i += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
      const __m128i hits =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, a), _mm_cmpeq_epi8(chunk, b)),
                       _mm_cmpeq_epi8(chunk, c));
      const int mask = _mm_movemask_epi8(hits);
      if (mask) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    for (; i < n; ++i) {
      const char ch = text[i];
      if (ch == m_a || ch == m_b || ch == m_c) return i;
    }
    return n;
  }

 private:
  char m_a, m_b, m_c;
};

// The number of records `text` can hold at most, for reserving the result.
size_t recordBound(std::string_view text, std::string_view delimiter) {
  if (delimiter.empty() || text.empty()) return 1;
  if (delimiter.size() > 1) return static_cast<size_t>(StringUtils::count(text, delimiter)) + 1;
  size_t n = 1;
  const char* end = text.data() + text.size();
  for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(
                                          at, delimiter[0], static_cast<size_t>(end - at))));
       ++at)
    ++n;
  return n;
}

}  // namespace

CsvParser::CsvParser(std::string_view fieldSeparator, std::string_view enclosureToken,
                     std::string_view recordDelimiter)
    : _separator(fieldSeparator), _token(enclosureToken), _delimiter(recordDelimiter) {}

rt::Ref<rt::Array> CsvParser::parse(std::string_view text, rt::Ref<rt::Array>* first) {
  _records = rt::make<rt::Array>();
  _records->items().reserve(recordBound(text, _delimiter));
  _first = first;
  _width = 0;
  const bool single = _separator.size() == 1 && _token.size() == 1 && _delimiter.size() == 1 &&
                      _separator != _token && _separator != _delimiter && _token != _delimiter;
  if (single)
    parseSingleCharacters(text);
  else
    parsePieces(text);
  return std::exchange(_records, nullptr);
}

void CsvParser::parsePieces(std::string_view text) {
  // Pieces between delimiters, joined (without the delimiter) while an odd number of tokens was
  // seen; each record is split as soon as it is complete.
  std::string_view record;
  std::string joined;
  bool started = false, isJoined = false, odd = false;
  forEachPiece(text, _delimiter, _token, [&](std::string_view piece, bool pieceOdd) {
    if (!odd || !started) {
      if (started) addRecord(record);
      record = piece;
      started = true;
      isJoined = false;
    } else {
      if (!isJoined) joined.assign(record);
      joined += piece;
      record = joined;
      isJoined = true;
    }
    odd ^= pieceOdd;
  });
  if (started) addRecord(record);
}

void CsvParser::addRecord(std::string_view record) {
  if (StringUtils::trimView(record).empty()) return;
  // Parts between separators, joined back while an odd number of tokens was seen.
  std::vector<rt::Value> fields;
  fields.reserve(_width);
  FieldText field;
  bool open = false, inField = false;
  forEachPiece(record, _separator, _token, [&](std::string_view part, bool partOdd) {
    if (!open || !inField) {
      if (inField) fields.push_back(field.value());
      field.start(part);
      inField = true;
    } else {
      field.join(_separator, part);
    }
    open ^= partOdd;
  });
  if (inField) fields.push_back(field.value());
  addFields(std::move(fields));
}

void CsvParser::parseSingleCharacters(std::string_view text) {
  // With one character each, the token count since the record began decides both levels: a field
  // ends at a separator and a record at a delimiter met after an even count.
  const char sep = _separator[0], token = _token[0], delimiter = _delimiter[0];
  const size_t n = text.size();
  const SpecialFinder finder(sep, token, delimiter);
  std::string joined;
  FieldText field;
  size_t i = 0;
  for (;;) {
    const size_t recordStart = i;
    std::vector<rt::Value> fields;
    fields.reserve(_width);
    size_t fieldStart = i, firstPartEnd = std::string_view::npos;
    auto endField = [&] {
      const size_t partEnd = firstPartEnd == std::string_view::npos ? i : firstPartEnd;
      field.start(text.substr(fieldStart, partEnd - fieldStart));
      if (partEnd < i) field.join(_separator, text.substr(partEnd + 1, i - partEnd - 1));
      fields.push_back(field.value());
    };
    bool odd = false, spans = false;
    for (; (i = finder.next(text.data(), i, n)) < n; ++i) {
      const char c = text[i];
      if (c == token) {
        odd = !odd;
      } else if (c == sep) {
        if (!odd) {
          endField();
          fieldStart = i + 1;
          firstPartEnd = std::string_view::npos;
        } else if (firstPartEnd == std::string_view::npos) {
          firstPartEnd = i;
        }
      } else if (c == delimiter) {
        if (!odd) break;
        spans = true;
      }
    }
    std::string_view record = text.substr(recordStart, i - recordStart);
    if (spans) {
      // A record across delimiters is read without them.
      joined.clear();
      for (char c : record)
        if (c != delimiter) joined += c;
      addRecord(joined);
    } else if (!StringUtils::trimView(record).empty()) {
      endField();
      addFields(std::move(fields));
    }
    if (i >= n) return;
    ++i;
  }
}

void CsvParser::addFields(std::vector<rt::Value>&& fields) {
  _width = fields.size();
  auto array = rt::make<rt::Array>(std::move(fields));
  if (_first && !*_first)
    *_first = std::move(array);
  else
    _records->push(std::move(array));
}

}  // namespace vfw::utils::csv
