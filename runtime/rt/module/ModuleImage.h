// Telling a module file from other content: modules are shared libraries (ELF images); a signed
// module keeps the image at its start and its signature block at its end.
#pragma once

#include <cstdint>
#include <span>

namespace rt {

// True when the bytes begin like a module image.
inline bool isModuleImage(std::span<const uint8_t> bytes) {
  return bytes.size() >= 4 && bytes[0] == 0x7F && bytes[1] == 'E' && bytes[2] == 'L' &&
         bytes[3] == 'F';
}

}  // namespace rt
