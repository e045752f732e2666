/*
 * Picks a decoder by the first four bytes: the marks tested here go to libsndfile, and everything
 * else, even empty input, goes to the mp3 decoder.
 */
#include "rt/audio/AudioDecoder.h"

#include <cstring>

namespace rt {

namespace {
bool startsWith(std::span<const uint8_t> bytes, const char* magic) {
  const size_t n = std::strlen(magic);
  return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}
}  // namespace

PcmData decodeAudio(std::span<const uint8_t> bytes) {
  if (startsWith(bytes, "RIFF") || startsWith(bytes, "OggS") || startsWith(bytes, "fLaC") ||
      startsWith(bytes, "FORM"))
    return decodeSndfile(bytes);
  return decodeMp3(bytes);
}

}  // namespace rt
