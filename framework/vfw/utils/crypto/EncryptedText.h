// Encrypted text resources: the Base64 text (standard alphabet) of the AES encryption (rt/codec/
// Aes.h) of the zlib stream of the resource's UTF-8 text. The loaders decode them; the publisher
// writes them with the same key setting.
#pragma once

#include <string>
#include <string_view>

namespace vfw::utils::crypto {

class EncryptedText {
 public:
  // The stored form of `text` (Base64 without line breaks).
  static std::string encode(std::string_view text, std::string_view key);
  // The text a stored form holds. Damaged data or another key raises the codec's error.
  static std::string decode(std::string_view stored, std::string_view key);
};

}  // namespace vfw::utils::crypto
