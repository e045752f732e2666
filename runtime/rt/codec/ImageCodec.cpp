/*
 * Picks the decoder from the leading bytes alone, so data damaged after its signature still goes
 * to that decoder.
 */
#include "rt/codec/ImageCodec.h"

#include <algorithm>
#include <array>

#include "rt/core/Error.h"

namespace rt {

namespace {

bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature) {
  // The size test must come first, because std::equal reads as many bytes as the signature has.
  // Empty data therefore matches neither format.
  return bytes.size() >= signature.size() &&
         std::equal(signature.begin(), signature.end(), bytes.begin());
}

}  // namespace

bool isPng(std::span<const uint8_t> bytes) {
  static constexpr std::array<uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return startsWith(bytes, signature);
}

bool isJpeg(std::span<const uint8_t> bytes) {
  static constexpr std::array<uint8_t, 3> signature = {0xFF, 0xD8, 0xFF};
  return startsWith(bytes, signature);
}

Image decodeImage(std::span<const uint8_t> bytes) {
  if (isPng(bytes)) return decodePng(bytes);
  if (isJpeg(bytes)) return decodeJpeg(bytes);
  throw IOError("The picture is neither PNG nor JPEG");
}

}  // namespace rt
