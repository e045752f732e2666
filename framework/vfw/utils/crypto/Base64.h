// The Base64 codec (standard alphabet with "=" padding). The decoder is forgiving: it keeps only
// alphabet characters and "=", so line breaks and stray characters anywhere are skipped.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "rt/core/ByteArray.h"

namespace vfw::utils::crypto {

class Base64 {
 public:
  // Every byte of the buffer from its first, with a line feed after each 76 characters when
  // `linebreaks` (also at the very end when the length is a multiple of 76). The buffer's
  // position ends at its end.
  static std::string Encode(rt::ByteArray& bArr, bool linebreaks = false);
  // The bytes of a Base64 text, positioned at the start. Four kept characters give three bytes;
  // a "=" in the third place drops the second and third bytes, in the fourth place the third;
  // kept characters that do not complete a group at the end are ignored.
  static rt::Ref<rt::ByteArray> Decode(std::string_view str);
  // Space, tab, carriage return, line feed or form feed.
  static bool isWhitespace(char c);

  // The four characters of one group of one to three bytes; otherwise logs
  // "Base64 byteBuffer outOfRange" and gives only the group's first character.
  static std::string encodeGroup(std::span<const uint8_t> group);

  // The codec on plain buffers, as Encode and Decode use it.
  static std::string encodeBytes(std::span<const uint8_t> bytes, bool linebreaks = false);
  static std::vector<uint8_t> decodeBytes(std::string_view str);
};

}  // namespace vfw::utils::crypto
