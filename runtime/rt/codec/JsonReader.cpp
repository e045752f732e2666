#include <simdjson.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "rt/codec/Json.h"
#include "rt/codec/JsonFault.h"
#include "rt/codec/TextPosition.h"
#include "rt/core/Array.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Sanitizers.h"

namespace rt {

namespace {

// The runtime's error number for invalid JSON input.
constexpr int INVALID_JSON = 1132;

// One parser serves every read: it keeps its buffers, which makes small reads cheap. The runtime
// is single-threaded; thread_local keeps tools that use threads safe too.
simdjson::dom::parser& sharedParser() {
  static_assert(simdjson::DEFAULT_MAX_DEPTH == JSON_MAX_DEPTH);
  thread_local simdjson::dom::parser parser;
  return parser;
}

// The parser reads up to SIMDJSON_PADDING bytes past the end of its input. Those reads never
// change the result (the parser copies a trailing scalar before reading it, and a string ends at a
// quote inside the input), so they only need to be allowed: text whose last byte is not within
// that distance of a page's end is parsed where it lies, since the rest of its page is readable.
// Other text is copied into a buffer with room after it, kept for the next read like the parser's
// own buffers: a fresh allocation per read would fault in every page of it again. Sanitizer
// builds always copy, so that no read leaves an allocation.
std::string_view padded(std::string_view text) {
  constexpr uintptr_t PAGE = 4096;  // the smallest page size; larger pages hold whole 4 KiB ones
  const uintptr_t lastByte = reinterpret_cast<uintptr_t>(text.data()) + text.size() - 1;
  if (!RT_ADDRESS_SANITIZER && !text.empty() &&
      lastByte / PAGE == (lastByte + simdjson::SIMDJSON_PADDING) / PAGE)
    return text;
  thread_local std::unique_ptr<char[]> buffer;
  thread_local size_t capacity = 0;
  if (text.size() + simdjson::SIMDJSON_PADDING > capacity) {
    capacity = text.size() + simdjson::SIMDJSON_PADDING;
    buffer = std::make_unique_for_overwrite<char[]>(capacity);
  }
  if (!text.empty()) std::memcpy(buffer.get(), text.data(), text.size());
  std::memset(buffer.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
  return {buffer.get(), text.size()};
}

// Builds runtime values straight from the parsed document's tape, the parser's documented
// layout: one 64-bit word per value with its kind in the top byte; brackets carry the place past
// their match and a (saturated) element count, numbers are followed by a word holding their bits,
// and strings point into a buffer of length-prefixed texts. Reading the words directly skips the
// element wrappers. A container's elements are gathered in a local list sized from the count, so
// that the cursor and the list's ends stay in registers, and the container is made from the list.
class TapeBuilder {
 public:
  explicit TapeBuilder(const simdjson::dom::document& doc)
      : m_tape(doc.tape.get()), m_strings(doc.string_buf.get()) {}

  // The document's root value (its word follows the root marker).
  Value root() const {
    Value value;
    read(m_tape + 1, [&](auto&& made) { value = Value(std::forward<decltype(made)>(made)); });
    return value;
  }

 private:
  static constexpr uint64_t PAYLOAD = simdjson::internal::JSON_VALUE_MASK;
  static constexpr uint64_t COUNT = simdjson::internal::JSON_COUNT_MASK;

  // Reads the value whose word is at `at` and hands what a Value is made from to `put`, which
  // makes the value where it belongs; returns the place of the word after the value.
  template <typename Put>
  [[gnu::always_inline]] const uint64_t* read(const uint64_t* at, Put&& put) const {
    const uint64_t word = *at;
    switch (static_cast<char>(word >> 56)) {
      case '[':
        put(readArray(word, at + 1));
        return past(word);
      case '{':
        put(readObject(word, at + 1));
        return past(word);
      case '"':
        put(string(word));
        return at + 1;
      case 'l':
        put(static_cast<int64_t>(at[1]));
        return at + 2;
      case 'u':
        put(at[1]);
        return at + 2;
      case 'd':
        put(std::bit_cast<double>(at[1]));
        return at + 2;
      case 't':
        put(true);
        return at + 1;
      case 'f':
        put(false);
        return at + 1;
      default:
        put(nullptr);
        return at + 1;
    }
  }

  // The closing bracket of the container whose opening word is `word`, and the word after it.
  const uint64_t* closing(uint64_t word) const { return m_tape + static_cast<uint32_t>(word) - 1; }
  const uint64_t* past(uint64_t word) const { return m_tape + static_cast<uint32_t>(word); }
  static size_t countOf(uint64_t word) { return (word >> 32) & COUNT; }

  [[gnu::noinline]] Ref<Array> readArray(uint64_t word, const uint64_t* at) const {
    const uint64_t* const last = closing(word);
    std::vector<Value> items;
    items.reserve(countOf(word));
    const auto put = [&](auto&& made) { items.emplace_back(std::forward<decltype(made)>(made)); };
    while (at < last) at = read(at, put);
    return make<Array>(std::move(items));
  }

  // One bit per name hash seen so far in an object: a name whose bit is clear is new, so only the
  // rare name whose bit is set is looked for among the members (JSON lets a later duplicate win).
  struct NameFilter {
    uint64_t seen = 0;
    bool mayRepeat(const SharedString& name) {
      const uint64_t bit = uint64_t{1} << (name.hash() >> 58);
      const bool set = seen & bit;
      seen |= bit;
      return set;
    }
  };

  [[gnu::noinline]] Ref<PlainObject> readObject(uint64_t word, const uint64_t* at) const {
    const uint64_t* const last = closing(word);
    const size_t count = countOf(word);
    if (count >= PlainObject::INDEXED_FROM) return readLargeObject(count, at, last);
    PlainObject::Members members;
    members.reserve(count);
    NameFilter names;
    while (at < last) {
      SharedString name = string(*at);
      PlainObject::Member* earlier = nullptr;
      if (names.mayRepeat(name)) {
        for (PlainObject::Member& member : members)
          if (member.first == name) earlier = &member;
      }
      at = read(at + 1, [&](auto&& made) {
        if (earlier)
          earlier->second = Value(std::forward<decltype(made)>(made));
        else
          members.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                               std::forward_as_tuple(std::forward<decltype(made)>(made)));
      });
    }
    return make<PlainObject>(std::move(members));
  }

  // An object of many members is filled in place, where its name index finds duplicates.
  [[gnu::noinline]] Ref<PlainObject> readLargeObject(size_t count, const uint64_t* at,
                                                     const uint64_t* last) const {
    auto object = make<PlainObject>();
    object->reserve(count);
    NameFilter names;
    while (at < last) {
      SharedString name = string(*at);
      const bool mayRepeat = names.mayRepeat(name);
      at = read(at + 1, [&](auto&& made) {
        if (mayRepeat)
          object->put(std::move(name), Value(std::forward<decltype(made)>(made)));
        else
          object->emplaceNew(std::move(name), std::forward<decltype(made)>(made));
      });
    }
    return object;
  }

  // The text that a string word points to. Texts lie in the document's string buffer, each ended
  // by a zero byte, and the buffer keeps SIMDJSON_PADDING bytes beyond its last text, so every
  // text is followed by the bytes that SharedString::ofPadded may read.
  static_assert(simdjson::SIMDJSON_PADDING >= sizeof(uint64_t));
  SharedString string(uint64_t word) const { return SharedString::ofPadded(text(word)); }
  std::string_view text(uint64_t word) const {
    const uint8_t* start = m_strings + (word & PAYLOAD);
    uint32_t length;
    std::memcpy(&length, start, sizeof length);
    return {reinterpret_cast<const char*>(start + sizeof length), length};
  }

  const uint64_t* const m_tape;
  const uint8_t* const m_strings;
};

[[noreturn]] void fail(std::string_view text, size_t skipped, simdjson::error_code code) {
  const std::string_view body = text.substr(skipped);
  const std::optional<JsonFault> fault = findJsonFault(body, JSON_MAX_DEPTH);
  if (!fault) {
    throw SyntaxError(std::string("JSON parse error: ") + simdjson::error_message(code),
                      INVALID_JSON);
  }
  throw SyntaxError("JSON parse error: " + fault->reason + " at " +
                        TextPosition::of(text, skipped + fault->offset).describe(),
                    INVALID_JSON);
}

}  // namespace

Value decodeJson(std::string_view text) {
  const size_t skipped = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const std::string_view body = padded(text.substr(skipped));
  simdjson::dom::parser& parser = sharedParser();
  const simdjson::error_code code = parser.parse(body.data(), body.size(), false).error();
  if (code) fail(text, skipped, code);
  return TapeBuilder(parser.doc).root();
}

}  // namespace rt
