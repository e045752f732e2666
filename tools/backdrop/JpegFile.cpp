#include "JpegFile.h"

// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace backdrop {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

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

void encode(cairo_surface_t* surface, FILE* file, int quality) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  errors.error_exit = fail;
  jpeg_create_compress(&info);
  std::unique_ptr<jpeg_compress_struct, void (*)(jpeg_compress_struct*)> guard(
      &info, jpeg_destroy_compress);
  jpeg_stdio_dest(&info, file);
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
}

}  // namespace

void writeJpeg(cairo_surface_t* surface, const std::filesystem::path& path, int quality) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(temporary.c_str(), "wb"));
    if (!file) throw std::runtime_error("cannot write " + temporary.string());
    try {
      encode(surface, file.get(), quality);
    } catch (...) {
      file.reset();
      std::filesystem::remove(temporary);
      throw;
    }
    if (std::fflush(file.get()) != 0)
      throw std::runtime_error("cannot write " + temporary.string());
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace backdrop
