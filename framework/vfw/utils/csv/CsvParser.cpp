#include "vfw/utils/csv/CsvParser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vfw/utils/StringUtils.h"

namespace vfw::utils::csv {

namespace {

// Calls `each(piece, odd)` for every piece of `text` between occurrences of
// `sep`, with whether the piece holds an odd number of `token`s. An empty
// separator leaves the text whole. Single characters are found in one pass over
// the text.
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

bool isQuoted(std::string_view field) {
  return field.size() >= 2 && field.front() == '"' && field.back() == '"';
}

// The inner text of a quoted field with each doubled quote made one. The value
// is made straight from the text; only a field with doubled quotes is first
// rebuilt, in `scratch`.
rt::Value unescaped(std::string_view inner, std::string& scratch) {
  size_t pair = inner.find("\"\"");
  if (pair == std::string_view::npos) return rt::Value(inner);
  scratch.clear();
  size_t from = 0;
  for (; pair != std::string_view::npos; pair = inner.find("\"\"", from)) {
    scratch.append(inner.substr(from, pair + 1 - from));
    from = pair + 2;
  }
  scratch.append(inner.substr(from));
  return rt::Value(std::string_view(scratch));
}

// The value of a field: a quoted field without line breaks loses its quotes,
// and each doubled quote inside becomes one.
rt::Value fieldValue(std::string_view field, std::string& scratch) {
  if (!isQuoted(field)) return rt::Value(field);
  const std::string_view inner = field.substr(1, field.size() - 2);
  if (std::memchr(inner.data(), '\r', inner.size()) ||
      std::memchr(inner.data(), '\n', inner.size()))
    return rt::Value(field);
  return unescaped(inner, scratch);
}

// The text of one field while its parts are joined: the first part trimmed,
// then each further part after a separator, untrimmed. Parts are consecutive in
// the record, so the field stays a view of it unless trimming cut the first
// part's end; only then is it copied.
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

// Where the characters that matter to the single-character parser lie in a
// block of 64 bytes of text: bit k of each mask stands for byte k of the block.
// Most of a table is ordinary characters between them, so the parser walks set
// bits instead of bytes.
struct BlockMasks {
  static constexpr size_t BLOCK = 64;
  uint64_t token = 0, separator = 0, delimiter = 0, lineBreak = 0;

  // The masks of the block at `at`; bytes past `n` count as ordinary. Line
  // breaks are the carriage returns and line feeds that are none of the other
  // three.
  static BlockMasks of(const char* text, size_t at, size_t n, char token, char separator,
                       char delimiter) {
    BlockMasks m;
#if defined(__SSE2__)
    if (at + BLOCK <= n) {
      const __m128i t = _mm_set1_epi8(token), s = _mm_set1_epi8(separator),
                    d = _mm_set1_epi8(delimiter), cr = _mm_set1_epi8('\r'),
                    lf = _mm_set1_epi8('\n');
      for (size_t part = 0; part < BLOCK; part += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + part));
        auto bits = [&](__m128i hits) {
          return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << part;
        };
        m.token |= bits(_mm_cmpeq_epi8(chunk, t));
        m.separator |= bits(_mm_cmpeq_epi8(chunk, s));
        m.delimiter |= bits(_mm_cmpeq_epi8(chunk, d));
        m.lineBreak |= bits(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
      }
      m.lineBreak &= ~(m.token | m.separator | m.delimiter);
      return m;
    }
#endif
    for (size_t k = 0; k < BLOCK && at + k < n; ++k) {
      const char c = text[at + k];
      const uint64_t bit = uint64_t{1} << k;
      if (c == token)
        m.token |= bit;
      else if (c == separator)
        m.separator |= bit;
      else if (c == delimiter)
        m.delimiter |= bit;
      else if (c == '\r' || c == '\n')
        m.lineBreak |= bit;
    }
    return m;
  }
};

// Bit k set when an odd number of bits at or below k is set.
uint64_t prefixParity(uint64_t bits) {
  for (int shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
  return bits;
}

// The bits below `k` (every bit for 64 and more).
uint64_t bitsBelow(size_t k) {
  return k >= 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1;
}

// Whether a record holds only characters that trimming drops.
bool isBlank(std::string_view record) {
  return StringUtils::trimView(record).empty();
}

}  // namespace

CsvParser::CsvParser(std::string_view fieldSeparator, std::string_view enclosureToken,
                     std::string_view recordDelimiter)
    : _separator(fieldSeparator), _token(enclosureToken), _delimiter(recordDelimiter) {}

rt::Ref<rt::Array> CsvParser::parse(std::string_view text, rt::Ref<rt::Array>* first) {
  // The result grows as records are added: counting the delimiters first to
  // reserve it would cost a second pass over the text.
  _records = rt::make<rt::Array>();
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
  // Pieces between delimiters, joined (without the delimiter) while an odd
  // number of tokens was seen; each record is split as soon as it is complete.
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
  // Parts between separators, joined back while an odd number of tokens was
  // seen.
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
  // With one character each, the token count since the record began decides
  // both levels: a field ends at a separator and a record at a delimiter met
  // after an even count. One walk over the special characters also notes, per
  // field, whether it holds a line break and whether two adjacent tokens: a
  // quoted field with neither is its inner text as it stands, and one without
  // line breaks only has its doubled quotes undone.
  const char sep = _separator[0], token = _token[0], delimiter = _delimiter[0];
  const bool sepBreaks = sep == '\r' || sep == '\n';
  // Fields lose double quotes whatever the token; with another token, the
  // masks say nothing about them and each field takes the general look.
  const bool quotes = token == '"';
  const char* const data = text.data();
  const size_t n = text.size();
  constexpr size_t NONE = std::string_view::npos;

  std::string joined, copy, scratch;
  std::vector<rt::Value> fields;
  fields.reserve(_width);
  size_t recordStart = 0, fieldStart = 0, firstPartEnd = NONE;
  // Whether the field holds a line break, or two adjacent tokens, before the
  // current block.
  bool broken = false, paired = false;
  // Whether the record holds a quoted delimiter.
  bool spans = false;

  // Adds the field from fieldStart to `end`: its first part trimmed, then the
  // further parts joined untrimmed, which leaves it a view of the text unless
  // trimming cut the first part's end. It runs for every field, so both of its
  // calls have it inline.
  auto addField = [&](size_t end, bool fieldBroken, bool fieldPaired)
      __attribute__((always_inline)) {
    const size_t partEnd = firstPartEnd == NONE ? end : firstPartEnd;
    const std::string_view part(data + fieldStart, partEnd - fieldStart);
    std::string_view field = StringUtils::trimView(part);
    if (partEnd < end) {
      if (field.data() + field.size() != part.data() + part.size()) {
        copy.assign(field).append(_separator).append(data + partEnd + 1, end - partEnd - 1);
        fields.push_back(fieldValue(copy, scratch));
        return;
      }
      field = std::string_view(field.data(), static_cast<size_t>(data + end - field.data()));
    }
    if (!quotes || fieldBroken)
      fields.push_back(fieldValue(field, scratch));
    else if (!isQuoted(field))
      fields.emplace_back(field);
    else if (fieldPaired)
      fields.push_back(unescaped(field.substr(1, field.size() - 2), scratch));
    else
      fields.emplace_back(field.substr(1, field.size() - 2));
  };
  // Ends the record before `end`: adds it when its fields are complete, else
  // reads a record across delimiters again without them, or drops a blank one.
  auto endRecord = [&](size_t end, bool complete) {
    if (complete) {
      addFields(std::move(fields));
      fields = std::vector<rt::Value>();
      fields.reserve(_width);
    } else {
      fields.clear();
      if (spans) {
        joined.clear();
        for (char c : std::string_view(data + recordStart, end - recordStart))
          if (c != delimiter) joined += c;
        addRecord(joined);
      }
    }
    recordStart = end + 1;
    spans = false;
  };
  auto completes = [&](size_t end) {
    return !spans && !isBlank(std::string_view(data + recordStart, end - recordStart));
  };

  // The token count's parity is taken over the whole text: a record ends only
  // after an even count, so it equals the count since the record began.
  uint64_t insideBefore = 0;     // all ones when the previous block ended inside quotes
  uint64_t lastTokenBefore = 0;  // 1 when the previous block ended with a token
  for (size_t block = 0; block < n; block += BlockMasks::BLOCK) {
    const BlockMasks m = BlockMasks::of(data, block, n, token, sep, delimiter);
    const uint64_t inside = prefixParity(m.token) ^ insideBefore;
    insideBefore = static_cast<uint64_t>(-static_cast<int64_t>(inside >> 63));
    const uint64_t pairs = m.token & ((m.token << 1) | lastTokenBefore);
    lastTokenBefore = m.token >> 63;
    const uint64_t breaks = m.lineBreak | (sepBreaks ? m.separator & inside : 0);
    // The bits of the current field's part of this block below bit k.
    auto fieldBits = [&](size_t k) {
      return bitsBelow(k) & ~bitsBelow(fieldStart > block ? fieldStart - block : 0);
    };
    for (uint64_t events = m.separator | m.delimiter; events; events &= events - 1) {
      const size_t k = static_cast<size_t>(__builtin_ctzll(events));
      const uint64_t bit = uint64_t{1} << k;
      const size_t i = block + k;
      if (inside & bit) {
        if (m.delimiter & bit)
          spans = true;
        else if (firstPartEnd == NONE)
          firstPartEnd = i;
        continue;
      }
      const bool endsRecord = m.delimiter & bit;
      const bool complete = !endsRecord || completes(i);
      if (complete) {
        const uint64_t part = fieldBits(k);
        addField(i, broken || (breaks & part), paired || (pairs & part));
      }
      fieldStart = i + 1;
      firstPartEnd = NONE;
      broken = paired = false;
      if (endsRecord) endRecord(i, complete);
    }
    const uint64_t rest = fieldBits(BlockMasks::BLOCK);
    broken = broken || (breaks & rest);
    paired = paired || (pairs & rest);
  }
  const bool complete = completes(n);
  if (complete) addField(n, broken, paired);
  endRecord(n, complete);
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
