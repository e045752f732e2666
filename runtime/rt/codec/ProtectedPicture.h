// Protected pictures: a real PNG or JPEG stored behind a fixed prefix, with the image's leading
// signature and closing marker overwritten by those of the other format, so that the stored file
// reads as neither. The publisher packs pictures with protectPicture; the program restores them
// with unprotectPicture. Both sides take the layout from the constants below.
//
// A stored PNG:  prefix | JPEG start marker + 6 bytes (over the PNG signature) | PNG body |
//                12 bytes ending in the JPEG end marker (over the IEND chunk)
// A stored JPEG: prefix | PNG signature (JPEG_OFFSET bytes) | JPEG body without its start
//                marker | an IEND chunk (whose first two bytes become the JPEG end marker)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rt {

struct ProtectedPicture {
  // The bytes before the disguised image.
  static constexpr std::array<uint8_t, 16> PREFIX = {'K', 'E', 'L', '-', 'P', 'I', 'C', 0x1A,
                                                     0,   0,   0,   0,   0,   0,   0,   1};
  // The distance from the end of the prefix to the JPEG data of a stored JPEG.
  static constexpr size_t JPEG_OFFSET = 8;
  // The last bytes of a PNG file: its IEND chunk with its check value.
  static constexpr size_t PNG_END_LENGTH = 12;
};

// The stored form of a PNG or JPEG file; anything else raises an ArgumentError.
std::vector<uint8_t> protectPicture(std::span<const uint8_t> image);

// The PNG or JPEG file inside a stored form. The stored bytes are restored in place (the
// signature and end marker written back) and the image is returned as a new buffer. A head that
// matches neither disguise, or input too short for its layout, gives an empty result.
std::vector<uint8_t> unprotectPicture(std::span<uint8_t> stored);

}  // namespace rt
