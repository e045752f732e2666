#include "vfw/utils/crypto/Base64.h"

#include <array>
#include <cstring>

#include "rt/core/Trace.h"

namespace vfw::utils::crypto {

namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t PAD = 64;                     // value of "=" in a group
constexpr uint8_t SKIP = 0xFF;                  // not kept
constexpr size_t LINE_GROUPS = 19;              // 76 characters to a line
constexpr size_t LINE_BYTES = LINE_GROUPS * 3;  // 57

// The lookups, built once from the alphabet.
struct Tables {
  std::array<uint8_t, 256> value{};                  // character to 0-63, PAD or SKIP
  std::array<char, 2 * 4096> pairs{};                // 12 bits to two characters
  std::array<std::array<uint32_t, 256>, 4> place{};  // character in place i of a clean group
  static constexpr uint32_t BAD = 0x01000000;

  Tables() {
    value.fill(SKIP);
    for (uint8_t i = 0; i < 64; ++i) value[static_cast<uint8_t>(ALPHABET[i])] = i;
    value['='] = PAD;
    for (size_t v = 0; v < 4096; ++v) {
      pairs[2 * v] = ALPHABET[v >> 6];
      pairs[2 * v + 1] = ALPHABET[v & 63];
    }
    for (size_t c = 0; c < 256; ++c)
      for (int i = 0; i < 4; ++i)
        place[i][c] = value[c] < 64 ? static_cast<uint32_t>(value[c]) << (18 - 6 * i) : BAD;
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

// Writes the four characters of three whole bytes.
inline char* putTriple(char* out, const uint8_t* in, const Tables& t) {
  uint32_t v = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
  std::memcpy(out, &t.pairs[2 * (v >> 12)], 2);
  std::memcpy(out + 2, &t.pairs[2 * (v & 0xFFF)], 2);
  return out + 4;
}

// Writes the eight characters of six whole bytes, reading eight (the last two are not used).
inline char* putSextet(char* out, const uint8_t* in, const Tables& t) {
  uint64_t v;
  std::memcpy(&v, in, 8);
  v = __builtin_bswap64(v) >> 16;  // the six bytes, big-endian, in the low 48 bits
  for (int i = 3; i >= 0; --i)
    std::memcpy(out + 2 * (3 - i), &t.pairs[2 * ((v >> (12 * i)) & 0xFFF)], 2);
  return out + 8;
}

// Writes the bytes of one complete group of kept values (PAD counts as zero bits).
inline uint8_t* putGroup(uint8_t* out, const uint8_t* group) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = (bits << 6) | (group[i] == PAD ? 0 : group[i]);
  int count = group[1] == PAD ? 0 : group[2] == PAD ? 1 : group[3] == PAD ? 2 : 3;
  for (int i = 0; i < count; ++i) *out++ = static_cast<uint8_t>(bits >> (16 - 8 * i));
  return out;
}

}  // namespace

bool Base64::isWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

std::string Base64::encodeGroup(std::span<const uint8_t> group) {
  if (group.empty() || group.size() > 3) {
    rt::trace("Base64 byteBuffer outOfRange");
    return std::string(1, ALPHABET[group.empty() ? 0 : group[0] >> 2]);
  }
  uint8_t padded[3] = {group[0], group.size() > 1 ? group[1] : uint8_t{0},
                       group.size() > 2 ? group[2] : uint8_t{0}};
  std::string out(4, '=');
  putTriple(out.data(), padded, tables());
  out.resize(group.size() + 1);
  out.append(3 - group.size(), '=');
  return out;
}

std::string Base64::encodeBytes(std::span<const uint8_t> bytes, bool linebreaks) {
  const Tables& t = tables();
  const size_t n = bytes.size(), whole = n / 3 * 3, groups = (n + 2) / 3;
  // A line feed follows every 19th group, padded or not, so the count is by groups.
  const size_t lineFeeds = linebreaks ? groups / LINE_GROUPS : 0;
  std::string out(groups * 4 + lineFeeds, '\0');
  char* w = out.data();
  const uint8_t* in = bytes.data();
  // Whole triples from `from` to `to`, six bytes at a time while eight can be read.
  auto putRun = [&](size_t from, size_t to) {
    for (; from + 6 <= to && from + 8 <= n; from += 6) w = putSextet(w, in + from, t);
    for (; from < to; from += 3) w = putTriple(w, in + from, t);
  };
  size_t i = 0;
  if (linebreaks)
    for (; i + LINE_BYTES <= n; i += LINE_BYTES) {
      putRun(i, i + LINE_BYTES);
      *w++ = '\n';
    }
  putRun(i, whole);
  if (whole < n) {
    std::string tail = encodeGroup(bytes.subspan(whole));
    std::memcpy(w, tail.data(), tail.size());
    w += tail.size();
  }
  // The last line is full when its padded group is the 19th (55 or 56 bytes left).
  if (linebreaks && static_cast<size_t>(w - out.data()) < out.size()) *w = '\n';
  return out;
}

std::vector<uint8_t> Base64::decodeBytes(std::string_view str) {
  const Tables& t = tables();
  std::vector<uint8_t> out(str.size() / 4 * 3 + 8);  // slack for the eight-byte stores
  uint8_t* w = out.data();
  const auto* s = reinterpret_cast<const uint8_t*>(str.data());
  const size_t n = str.size();
  uint8_t group[4];
  int kept = 0;
  size_t i = 0;
  while (i < n) {
    // Clean groups of four alphabet characters go through the place tables at once.
    if (kept == 0) {
      for (; i + 8 <= n; i += 8) {
        uint32_t a =
            t.place[0][s[i]] | t.place[1][s[i + 1]] | t.place[2][s[i + 2]] | t.place[3][s[i + 3]];
        uint32_t b = t.place[0][s[i + 4]] | t.place[1][s[i + 5]] | t.place[2][s[i + 6]] |
                     t.place[3][s[i + 7]];
        if ((a | b) & Tables::BAD) break;
        // Six bytes in one store of eight; the two extra are overwritten next or cut at the end.
        uint64_t v = __builtin_bswap64((uint64_t{a} << 40) | (uint64_t{b} << 16));
        std::memcpy(w, &v, 8);
        w += 6;
      }
      for (; i + 4 <= n; i += 4) {
        uint32_t v =
            t.place[0][s[i]] | t.place[1][s[i + 1]] | t.place[2][s[i + 2]] | t.place[3][s[i + 3]];
        if (v & Tables::BAD) break;
        w[0] = static_cast<uint8_t>(v >> 16);
        w[1] = static_cast<uint8_t>(v >> 8);
        w[2] = static_cast<uint8_t>(v);
        w += 3;
      }
      if (i >= n) break;
    }
    // Anything else one character at a time: skipped characters, padding, groups split by them.
    uint8_t v = t.value[s[i++]];
    if (v == SKIP) continue;
    group[kept++] = v;
    if (kept == 4) {
      w = putGroup(w, group);
      kept = 0;
    }
  }
  out.resize(static_cast<size_t>(w - out.data()));
  return out;
}

std::string Base64::Encode(rt::ByteArray& bArr, bool linebreaks) {
  bArr.setPosition(0);
  std::string out = encodeBytes(bArr.bytes(), linebreaks);
  bArr.setPosition(bArr.length());
  return out;
}

rt::Ref<rt::ByteArray> Base64::Decode(std::string_view str) {
  return rt::make<rt::ByteArray>(decodeBytes(str));
}

}  // namespace vfw::utils::crypto
