// libjpeg reports fatal errors through a callback that must not return; it jumps back here with
// longjmp. Only plain data lives in the frame between setjmp and the jump, and the C++ objects
// touched after setjmp are reached through a pointer, so the jump skips no destructor.
#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>

#include <jerror.h>
#include <jpeglib.h>

#include "rt/codec/ImageCodec.h"
#include "rt/core/Error.h"

namespace rt {

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
};

void onError(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  errors->base.format_message(cinfo, errors->message);
  std::longjmp(errors->jump, 1);
}

// Warnings are not printed; a premature end of data is remembered and refused afterwards.
void onMessage(j_common_ptr cinfo, int level) {
  auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && errors->base.msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

// Adobe CMYK JPEGs store inverted ink values; this gives the RGB of one pixel.
uint32_t fromInvertedCmyk(const JSAMPLE* p) {
  const unsigned k = p[3];
  const auto channel = [k](unsigned c) { return (c * k + 127) / 255; };
  return 0xFF000000u | channel(p[0]) << 16 | channel(p[1]) << 8 | channel(p[2]);
}

// Decodes into `out`; returns an error text, empty on success.
std::string decodeInto(std::span<const uint8_t> bytes, Image* out) {
  jpeg_decompress_struct cinfo{};
  ErrorManager errors{};
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onError;
  errors.base.emit_message = onMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return errors.message;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  // Colour pictures decode straight into the pixel buffer: libjpeg-turbo writes the bytes of
  // 0xAARRGGBB words in memory order (BGRA on a little-endian machine) with an opaque alpha.
  constexpr J_COLOR_SPACE ARGB_WORDS =
      std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
  cinfo.out_color_space = cmyk ? JCS_CMYK : ARGB_WORDS;
  jpeg_start_decompress(&cinfo);
  if (uint64_t(cinfo.output_width) * cinfo.output_height > IMAGE_MAX_PIXELS) {
    jpeg_destroy_decompress(&cinfo);
    return "picture too large";
  }

  out->width = static_cast<int>(cinfo.output_width);
  out->height = static_cast<int>(cinfo.output_height);
  out->transparent = false;
  out->argb.resize(static_cast<size_t>(out->width) * out->height);
  if (cmyk) {
    // The row buffer belongs to the decoder's pool and goes with it.
    const JDIMENSION stride = cinfo.output_width * 4;
    JSAMPARRAY row =
        (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, stride, 1);
    uint32_t* pixel = out->argb.data();
    while (cinfo.output_scanline < cinfo.output_height) {
      jpeg_read_scanlines(&cinfo, row, 1);
      const JSAMPLE* p = row[0];
      for (JDIMENSION x = 0; x < cinfo.output_width; ++x, p += 4) *pixel++ = fromInvertedCmyk(p);
    }
  } else {
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = reinterpret_cast<JSAMPROW>(
          out->argb.data() + static_cast<size_t>(cinfo.output_scanline) * cinfo.output_width);
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return errors.truncated ? "premature end of data" : "";
}

}  // namespace

Image decodeJpeg(std::span<const uint8_t> bytes) {
  Image image;
  const std::string error = decodeInto(bytes, &image);
  if (!error.empty()) throw IOError("JPEG: " + error);
  return image;
}

}  // namespace rt
