// Pictures made in tests: a baseline JPEG made with libjpeg.
#pragma once

// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <cstdint>
#include <vector>

namespace testsupport {

// A baseline JPEG made with libjpeg: left half red, right half blue; with `gray`, a greyscale
// picture whose left half is 0x40 and right half 0xC0.
inline std::vector<uint8_t> makeJpeg(int w, int h, int quality, bool gray = false) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);
  unsigned char* data = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &data, &size);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = gray ? 1 : 3;
  cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(w) * cinfo.input_components);
  for (int x = 0; x < w; ++x) {
    const bool left = x < w / 2;
    if (gray) {
      row[x] = left ? 0x40 : 0xC0;
      continue;
    }
    row[x * 3] = left ? 255 : 0;
    row[x * 3 + 1] = 0;
    row[x * 3 + 2] = left ? 0 : 255;
  }
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> out(data, data + size);
  jpeg_destroy_compress(&cinfo);
  std::free(data);
  return out;
}

}  // namespace testsupport
