// Encrypted text resources on arbitrary input: decoding a stored form raises or gives a text, and
// any text survives encoding and decoding unchanged. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rt/core/Error.h"
#include "vfw/utils/crypto/EncryptedText.h"

using vfw::utils::crypto::EncryptedText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view key = "fuzz-key";
  try {
    EncryptedText::decode(input, key);
  } catch (const rt::Error&) {
  }
  if (EncryptedText::decode(EncryptedText::encode(input, key), key) != input) std::abort();
  return 0;
}
