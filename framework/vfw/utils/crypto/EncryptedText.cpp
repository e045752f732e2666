/*
 * Turns text into a storable Base64 form and back: encode deflates, encrypts and then encodes, and
 * decode undoes the three steps in reverse order, so it needs the key used for encoding.
 */
#include "vfw/utils/crypto/EncryptedText.h"

#include "rt/codec/Aes.h"
#include "rt/codec/Zlib.h"
#include "vfw/utils/crypto/Base64.h"

namespace vfw::utils::crypto {

std::string EncryptedText::encode(std::string_view text, std::string_view key) {
  rt::ByteArray buffer(
      rt::zlibDeflate({reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
  rt::aesEncrypt(buffer, key);
  return Base64::encodeBytes(buffer.bytes());
}

std::string EncryptedText::decode(std::string_view stored, std::string_view key) {
  rt::ByteArray buffer(Base64::decodeBytes(stored));
  rt::aesDecrypt(buffer, key);
  const std::vector<uint8_t> text = rt::zlibInflate(buffer.bytes());
  return std::string(text.begin(), text.end());
}

}  // namespace vfw::utils::crypto
