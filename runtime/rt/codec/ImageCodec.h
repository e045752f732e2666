// Decoding of PNG and JPEG pictures into pixel buffers, and PNG encoding from them. A corrupt,
// truncated or oversized picture raises an IOError.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rt/codec/Image.h"

namespace rt {

// The largest picture the decoders accept, in pixels (8192 x 8192), so that a hostile header
// cannot ask for gigabytes.
constexpr uint64_t IMAGE_MAX_PIXELS = uint64_t(8192) * 8192;

// Decodes a PNG or a JPEG, told apart by their signatures.
Image decodeImage(std::span<const uint8_t> bytes);
Image decodePng(std::span<const uint8_t> bytes);
Image decodeJpeg(std::span<const uint8_t> bytes);
// True when the bytes start with the PNG or the JPEG signature.
bool isPng(std::span<const uint8_t> bytes);
bool isJpeg(std::span<const uint8_t> bytes);

// How hard the PNG encoder compresses: `Compact` for files that are kept or sent, `Fast` for
// screenshots, several times quicker for a somewhat larger file.
enum class PngCompression { Compact, Fast };

// Pixels to encode where they lie: `height` rows of `width` 0xAARRGGBB pixels (colour not
// premultiplied), each row `stride` pixels after the one before. Without `transparent` the alpha
// bytes are not read.
struct PixelRows {
  const uint32_t* first = nullptr;
  size_t stride = 0;
  int width = 0;
  int height = 0;
  bool transparent = false;
};

// The PNG file of the picture: RGBA when it is transparent, RGB otherwise.
std::vector<uint8_t> encodePng(const Image& image,
                               PngCompression compression = PngCompression::Compact);
std::vector<uint8_t> encodePng(const PixelRows& rows,
                               PngCompression compression = PngCompression::Compact);

}  // namespace rt
