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

// The PNG file of the picture: RGBA when it is transparent, RGB otherwise.
std::vector<uint8_t> encodePng(const Image& image);

}  // namespace rt
