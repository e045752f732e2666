/*
 * Converts between PNG bytes and pictures of 32-bit ARGB words through libpng. Reading uses the
 * simplified API, which reports a fault by its return value. Writing uses the row API, whose
 * faults arrive by longjmp and are kept in a WriteState until writeRows has freed libpng's
 * structures. Both ways end in an IOError for libpng's faults, while a picture whose size is
 * inconsistent raises an ArgumentError before libpng is called.
 */
#include <png.h>

#include <bit>
#include <cstdio>
#include <memory>
#include <new>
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
  // libpng refuses a structure without its version. The zeroed rest includes the opaque pointer,
  // so freeing an image whose read never began does nothing.
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
};

}  // namespace

Image decodePng(std::span<const uint8_t> bytes) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
    fail(png.image.message);
  // Only the header has been read so far, so the limit holds before any pixel buffer is allocated.
  // The product is taken in 64 bits because 65536 x 65536 would wrap to 0 in 32.
  if (uint64_t(png.image.width) * png.image.height > IMAGE_MAX_PIXELS) fail("picture too large");

  Image out;
  out.width = static_cast<int>(png.image.width);
  out.height = static_cast<int>(png.image.height);
  // This must be read before the next line replaces the file's own format with the one wanted for
  // output.
  out.transparent = (png.image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.image.format = PNG_FORMAT_RGBA;  // 8-bit sRGB, not premultiplied
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png.image));
  // A row stride of 0 means rows packed without gaps, which is what the loop below indexes. No
  // background is needed because alpha is kept.
  if (!png_image_finish_read(&png.image, nullptr, rgba.data(), 0, nullptr)) fail(png.image.message);

  out.argb.resize(static_cast<size_t>(out.width) * out.height);
  for (size_t i = 0; i < out.argb.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    // The bytes 10 20 30 FF (hex, in RGBA order) become the word 0xFF102030.
    out.argb[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  return out;
}

std::vector<uint8_t> encodePng(const Image& image, PngCompression compression) {
  // The pixel count is tested here because PixelRows carries only a pointer, from which the other
  // overload cannot tell how many pixels follow.
  if (image.width <= 0 || image.height <= 0 ||
      image.argb.size() != static_cast<size_t>(image.width) * image.height) {
    throw ArgumentError("PNG: the picture's size does not match its pixels");
  }
  return encodePng(PixelRows{image.argb.data(), static_cast<size_t>(image.width), image.width,
                             image.height, image.transparent},
                   compression);
}

namespace {

// libpng reports a fault through its error callback, which must not return: the message is kept
// and control goes back to the setjmp in writeRows.
struct WriteState {
  std::vector<uint8_t>* out;
  char message[128] = "";
};

// The text is copied, and cut to fit, because libpng's own copy may be gone once the jump has left
// its frames.
void onWriteError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

// With no callback libpng would print its warnings to stderr.
void onWriteWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, size_t length) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  // A C++ exception must not unwind through libpng's C frames, so running out of memory is turned
  // into a libpng error, which writeRows reports as false.
  try {
    state->out->insert(state->out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

// Writes the rows into state.out; false (with state.message set) when libpng fails. Only plain
// values live across the setjmp, as longjmp requires.
bool writeRows(const PixelRows& rows, PngCompression compression, WriteState& state) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onWriteError, onWriteWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 when first reached and non-zero when onWriteError jumps back, so a failure in
  // the calls below ends in this cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &state, appendBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width),
               static_cast<png_uint_32>(rows.height), 8,
               rows.transparent ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  if (compression == PngCompression::Fast) {
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
  }
  // The pixel layout calls come after this one, since png_set_filler depends on the colour type
  // that it puts into effect.
  png_write_info(png, info);
  // The pixels are native 32-bit words; libpng reorders their bytes and drops an unused alpha.
  if constexpr (std::endian::native == std::endian::little) {
    // On a little-endian machine the word 0xAARRGGBB lies in memory as B, G, R, A.
    png_set_bgr(png);
    if (!rows.transparent) png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else if (rows.transparent) {
    png_set_swap_alpha(png);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  // The stride counts pixels, not bytes, and may exceed the width; the pixels between rows are
  // skipped.
  for (int y = 0; y < rows.height; ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(rows.first + y * rows.stride));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const PixelRows& rows, PngCompression compression) {
  if (rows.width <= 0 || rows.height <= 0 || !rows.first ||
      rows.stride < static_cast<size_t>(rows.width)) {
    throw ArgumentError("PNG: the picture's size does not match its pixels");
  }
  std::vector<uint8_t> out;
  // Enough for a screenshot of flat colours in one allocation.
  out.reserve(static_cast<size_t>(rows.width) * rows.height / 8 + 1024);
  // The output vector belongs to this function, outside the frames that a longjmp abandons, so it
  // is still destroyed normally.
  WriteState state{&out};
  if (!writeRows(rows, compression, state)) fail(state.message);
  return out;
}

}  // namespace rt
