// zlib streams (RFC 1950: deflate data with the zlib header and checksum), as the runtime's byte
// buffers compress and uncompress them. The byte-buffer forms live here rather than on
// rt::ByteArray so that the core does not depend on zlib.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "rt/core/ByteArray.h"

namespace rt {

// The zlib stream of `bytes`, at the default compression level.
std::vector<uint8_t> zlibDeflate(std::span<const uint8_t> bytes);
// The bytes a zlib stream holds. A corrupt, truncated or over-long stream raises an IOError.
std::vector<uint8_t> zlibInflate(std::span<const uint8_t> stream);

// Replaces the buffer's bytes with their zlib stream; the position moves to the end.
void zlibCompress(ByteArray& buffer);
// Replaces the buffer's zlib stream with the bytes it holds; the position moves to the start.
// On an IOError the buffer is left as it was.
void zlibUncompress(ByteArray& buffer);

}  // namespace rt
