#include "rt/codec/Digest.h"

#include <openssl/evp.h>

#include "rt/core/Error.h"

namespace rt {

std::string hexText(std::span<const uint8_t> bytes) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += hex[b >> 4];
    out += hex[b & 15];
  }
  return out;
}

std::string md5Hex(std::span<const uint8_t> bytes) {
  // Fetched from its provider once: finding it again on every call costs more than digesting a
  // short text.
  static EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!md5 || !EVP_Digest(bytes.data(), bytes.size(), digest, &size, md5, nullptr))
    throw Error("MD5: digest failed");
  return hexText(std::span(digest, size));
}

std::string md5Hex(std::string_view text) {
  return md5Hex(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace rt
