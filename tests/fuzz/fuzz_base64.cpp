// The Base64 decoder on arbitrary text: nothing may crash, and what it gives must encode to a text
// that decodes to the same bytes. Arbitrary bytes must also survive encoding with and without
// line breaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "vfw/utils/crypto/Base64.h"

using vfw::utils::crypto::Base64;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> decoded = Base64::decodeBytes(text);
  if (decoded.size() > size / 4 * 3) std::abort();
  if (Base64::decodeBytes(Base64::encodeBytes(decoded)) != decoded) std::abort();

  std::vector<uint8_t> bytes(data, data + size);
  for (bool linebreaks : {false, true})
    if (Base64::decodeBytes(Base64::encodeBytes(bytes, linebreaks)) != bytes) std::abort();
  return 0;
}
