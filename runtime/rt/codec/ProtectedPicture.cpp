#include "rt/codec/ProtectedPicture.h"

#include <algorithm>

#include "rt/codec/ImageCodec.h"
#include "rt/core/Error.h"

namespace rt {

namespace {

constexpr std::array<uint8_t, 8> PNG_SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, ProtectedPicture::PNG_END_LENGTH> PNG_END = {
    0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
// What a stored PNG shows in place of its signature: a JPEG start with an application segment.
constexpr std::array<uint8_t, 8> JPEG_LOOK = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F'};
constexpr uint8_t JPEG_START[] = {0xFF, 0xD8};
constexpr uint8_t JPEG_END[] = {0xFF, 0xD9};
constexpr size_t P = ProtectedPicture::PREFIX.size();
constexpr size_t J = ProtectedPicture::JPEG_OFFSET;
constexpr size_t E = ProtectedPicture::PNG_END_LENGTH;

void append(std::vector<uint8_t>& out, std::span<const uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

std::vector<uint8_t> protectPicture(std::span<const uint8_t> image) {
  std::vector<uint8_t> out(ProtectedPicture::PREFIX.begin(), ProtectedPicture::PREFIX.end());
  if (isPng(image) && image.size() >= PNG_SIGNATURE.size() + E) {
    append(out, JPEG_LOOK);
    append(out, image.subspan(PNG_SIGNATURE.size(), image.size() - PNG_SIGNATURE.size() - E));
    std::array<uint8_t, E> tail{};
    std::copy(std::begin(JPEG_END), std::end(JPEG_END), tail.end() - 2);
    append(out, tail);
    return out;
  }
  if (isJpeg(image)) {
    static_assert(J >= 2);
    append(out, std::span(PNG_SIGNATURE).first(J));
    std::span<const uint8_t> body = image.subspan(2);
    if (body.size() >= 2 && body[body.size() - 2] == 0xFF && body.back() == 0xD9)
      body = body.first(body.size() - 2);
    out.push_back(0);  // in place of the start marker
    out.push_back(0);
    append(out, body);
    append(out, PNG_END);
    return out;
  }
  throw ArgumentError("not a PNG or JPEG picture");
}

std::vector<uint8_t> unprotectPicture(std::span<uint8_t> stored) {
  if (stored.size() < P + 2) return {};
  const uint8_t* head = stored.data() + P;
  if (head[0] == PNG_SIGNATURE[0] && head[1] == PNG_SIGNATURE[1]) {
    // A JPEG: its start marker at JPEG_OFFSET, its end marker where a PNG's end chunk begins.
    if (stored.size() < P + J + 2 + E) return {};
    std::copy(std::begin(JPEG_START), std::end(JPEG_START), stored.begin() + P + J);
    std::copy(std::begin(JPEG_END), std::end(JPEG_END), stored.end() - E);
    return {stored.begin() + P + J, stored.end()};
  }
  if (head[0] == JPEG_START[0] && head[1] == JPEG_START[1]) {
    // A PNG: its signature right after the prefix, its end chunk over the last bytes.
    if (stored.size() < P + PNG_SIGNATURE.size() + E) return {};
    std::copy(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), stored.begin() + P);
    std::copy(PNG_END.begin(), PNG_END.end(), stored.end() - E);
    return {stored.begin() + P, stored.end()};
  }
  return {};
}

}  // namespace rt
