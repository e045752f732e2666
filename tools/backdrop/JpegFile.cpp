#include "JpegFile.h"

// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/io/AtomicWrite.h"

namespace backdrop {

namespace {

// libjpeg reports errors through this hook; throwing leaves its call stack, which is C code
// without resources of its own, and the compressor is destroyed by the caller's guard.
[[noreturn]] void fail(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  throw std::runtime_error(std::string("JPEG encoding failed: ") + message);
}

// One row of the surface (native-endian 0xAARRGGBB words of an opaque picture) as RGB bytes.
void rowToRgb(const unsigned char* row, int width, std::vector<JSAMPLE>& out) {
  const auto* pixels = reinterpret_cast<const uint32_t*>(row);
  for (int x = 0; x < width; ++x) {
    out[3 * x] = static_cast<JSAMPLE>((pixels[x] >> 16) & 0xFF);
    out[3 * x + 1] = static_cast<JSAMPLE>((pixels[x] >> 8) & 0xFF);
    out[3 * x + 2] = static_cast<JSAMPLE>(pixels[x] & 0xFF);
  }
}

// The JPEG bytes of the surface.
std::vector<uint8_t> encode(cairo_surface_t* surface, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = fail;
  jpeg_create_compress(&info);
  std::unique_ptr<jpeg_compress_struct, void (*)(jpeg_compress_struct*)> guard(
      &info, jpeg_destroy_compress);
  // libjpeg allocates the output with malloc and grows it as needed.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::unique_ptr<unsigned char*, void (*)(unsigned char**)> output(
      &buffer, [](unsigned char** b) { std::free(*b); });
  jpeg_mem_dest(&info, &buffer, &size);
  const int width = cairo_image_surface_get_width(surface);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(cairo_image_surface_get_height(surface));
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<JSAMPLE> rgb(static_cast<size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    rowToRgb(data + static_cast<size_t>(info.next_scanline) * stride, width, rgb);
    JSAMPROW row = rgb.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  return std::vector<uint8_t>(buffer, buffer + size);
}

}  // namespace

void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality) {
  rt::writeFileAtomically(path, encode(surface, quality));
}

}  // namespace backdrop
