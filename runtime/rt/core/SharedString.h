// An immutable UTF-8 text in one pointer's width, the form in which dynamic values and plain
// object member names hold their texts.
//
// Texts of up to seven bytes live inside the handle itself (most member names and many short
// values); longer ones live in one shared block holding a count, the length and the bytes, taken
// from the small-block pool when small. Copying a handle shares the block, so copying values and
// objects never copies their texts.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace rt {

class SharedString {
 public:
  SharedString() = default;
  SharedString(std::string_view text) {
    if (text.size() > INLINE_CAPACITY)
      m_bits = std::bit_cast<uint64_t>(makeBlock(text));
    else if (!text.empty())
      m_bits = (pack(text) << 8) | (text.size() << 1) | 1;
  }
  // The same for a text followed by at least seven more readable bytes (as in a parser's padded
  // buffer): a short text is then taken with one load and no branch on its length.
  static SharedString ofPadded(std::string_view text) {
    SharedString made;
    const size_t n = text.size();
    if (n > INLINE_CAPACITY) {
      made.m_bits = std::bit_cast<uint64_t>(makeBlock(text));
    } else if (n) {
      uint64_t bytes;
      std::memcpy(&bytes, text.data(), sizeof bytes);
      made.m_bits = ((bytes & (~uint64_t{0} >> (64 - 8 * n))) << 8) | (n << 1) | 1;
    }
    return made;
  }
  SharedString(const char* text) : SharedString(std::string_view(text)) {}
  SharedString(const std::string& text) : SharedString(std::string_view(text)) {}
  SharedString(const SharedString& other) : m_bits(other.m_bits) {
    if (Block* b = block()) ++b->refs;
  }
  SharedString(SharedString&& other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
  SharedString& operator=(const SharedString& other) {
    SharedString copy(other);
    swap(copy);
    return *this;
  }
  SharedString& operator=(SharedString&& other) noexcept {
    SharedString taken(std::move(other));
    swap(taken);
    return *this;
  }
  ~SharedString() {
    if (Block* b = block(); b && --b->refs == 0) release(b);
  }

  void swap(SharedString& other) noexcept { std::swap(m_bits, other.m_bits); }

  // The text; it stays valid while this handle (not merely the text) lives unchanged.
  std::string_view view() const {
    if (isInline()) return {inlineBytes(), static_cast<size_t>((m_bits & 0xFF) >> 1)};
    const Block* b = block();
    return b ? std::string_view(b->bytes(), b->size) : std::string_view();
  }
  operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  size_t size() const { return view().size(); }
  bool empty() const { return m_bits == 0; }

  // A hash of the text: equal texts hash alike.
  size_t hash() const {
    return isInline() ? static_cast<size_t>(m_bits * 0x9E3779B97F4A7C15ull)
                      : std::hash<std::string_view>()(view());
  }

  // Inline texts are equal exactly when their handles are, and never equal a longer text in a
  // block, so most comparisons are one word's.
  friend bool operator==(const SharedString& a, const SharedString& b) {
    if (a.m_bits == b.m_bits) return true;
    if (a.isInline() || b.isInline()) return false;
    return a.view() == b.view();
  }
  friend bool operator==(const SharedString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const SharedString& a, const std::string& b) { return a.view() == b; }
  friend bool operator==(const SharedString& a, const char* b) { return a.view() == b; }

 private:
  static_assert(std::endian::native == std::endian::little,
                "the inline form keeps its length in the handle's first byte");
  static constexpr size_t INLINE_CAPACITY = sizeof(uint64_t) - 1;

  struct Block {
    uint32_t refs;
    uint32_t size;
    const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
  };

  // Bit 0 set: the inline form (length in bits 1-3 of the first byte, bytes after it); clear: a
  // pointer to a block (blocks are aligned, so their addresses have it clear), or zero for "".
  bool isInline() const { return m_bits & 1; }
  Block* block() const { return isInline() ? nullptr : std::bit_cast<Block*>(m_bits); }
  const char* inlineBytes() const { return reinterpret_cast<const char*>(&m_bits) + 1; }
  // The bytes of a short text as one word, first byte lowest. Built in registers (overlapping
  // loads, no byte-wise stores), so reading the handle right after does not stall.
  static uint64_t pack(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    if (n >= 4) {
      uint32_t low, high;
      std::memcpy(&low, p, sizeof low);
      std::memcpy(&high, p + n - 4, sizeof high);
      return low | (uint64_t{high} << ((n - 4) * 8));
    }
    return uint64_t{p[0]} | (uint64_t{p[n / 2]} << (n / 2 * 8)) |
           (uint64_t{p[n - 1]} << ((n - 1) * 8));
  }
  static Block* makeBlock(std::string_view text);
  static void release(Block* b) noexcept;

  uint64_t m_bits = 0;
};

static_assert(sizeof(SharedString) == sizeof(void*));

// Writes the text.
std::ostream& operator<<(std::ostream& out, const SharedString& text);

}  // namespace rt
