// Pictures as a content file or a download gives them, on arbitrary bytes: the protected form is
// restored and whatever comes out, like the raw bytes, goes to the picture decoders. Nothing may
// crash, hang or leak; a decoded picture has the size its pixels need.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "rt/codec/ImageCodec.h"
#include "rt/codec/ProtectedPicture.h"
#include "rt/core/Error.h"

namespace {

void decode(std::span<const uint8_t> bytes) {
  try {
    const rt::Image image = rt::decodeImage(bytes);
    if (image.argb.size() != size_t(image.width) * size_t(image.height)) std::abort();
  } catch (const rt::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  decode({data, size});
  std::vector<uint8_t> stored(data, data + size);
  const std::vector<uint8_t> image = rt::unprotectPicture(stored);
  if (!image.empty()) decode(image);
  return 0;
}
