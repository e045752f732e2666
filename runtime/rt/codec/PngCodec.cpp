#include <png.h>

#include <memory>
#include <string>

#include "rt/codec/ImageCodec.h"
#include "rt/core/Error.h"

namespace rt {

namespace {

[[noreturn]] void fail(const std::string& why) {
  throw IOError("PNG: " + why);
}

// Frees the simplified-API state on every path.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
};

}  // namespace

Image decodePng(std::span<const uint8_t> bytes) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
    fail(png.image.message);
  if (uint64_t(png.image.width) * png.image.height > IMAGE_MAX_PIXELS) fail("picture too large");

  Image out;
  out.width = static_cast<int>(png.image.width);
  out.height = static_cast<int>(png.image.height);
  out.transparent = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.image.format = PNG_FORMAT_RGBA;  // 8-bit sRGB, not premultiplied
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png.image));
  if (!png_image_finish_read(&png.image, nullptr, rgba.data(), 0, nullptr)) fail(png.image.message);

  out.argb.resize(static_cast<size_t>(out.width) * out.height);
  for (size_t i = 0; i < out.argb.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    out.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return out;
}

std::vector<uint8_t> encodePng(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.argb.size() != static_cast<size_t>(image.width) * image.height) {
    throw ArgumentError("PNG: the picture's size does not match its pixels");
  }
  const size_t channels = image.transparent ? 4 : 3;
  std::vector<uint8_t> pixels(image.argb.size() * channels);
  for (size_t i = 0; i < image.argb.size(); ++i) {
    const uint32_t c = image.argb[i];
    uint8_t* p = &pixels[i * channels];
    p[0] = static_cast<uint8_t>(c >> 16);
    p[1] = static_cast<uint8_t>(c >> 8);
    p[2] = static_cast<uint8_t>(c);
    if (image.transparent) p[3] = static_cast<uint8_t>(c >> 24);
  }

  PngImage png;
  png.image.width = static_cast<png_uint_32>(image.width);
  png.image.height = static_cast<png_uint_32>(image.height);
  png.image.format = image.transparent ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, pixels.data(), 0, nullptr))
    fail(png.image.message);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, pixels.data(), 0, nullptr))
    fail(png.image.message);
  out.resize(size);
  return out;
}

}  // namespace rt
