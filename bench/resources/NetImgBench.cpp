// Network images: a 2048 × 2048 PNG and JPEG read from the package and shown by NetImg (file read,
// decoding, the bitmap, completion), against the same files read and decoded directly into RGBA
// pixels with libpng's simplified reader and libjpeg-turbo.
#include <png.h>

// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/codec/ImageCodec.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "support/SideBySide.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"
#include "vfw/display/NetImg.h"

namespace {

constexpr int SIZE = 2048;

// The file is opened and read anew on each call, so the direct side pays for the file read in
// every round, as the NetImg side does.
std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A picture with detail, so that neither codec meets a trivially compressible image.
std::vector<uint8_t> makePng() {
  rt::Image image{SIZE, SIZE, std::vector<uint32_t>(size_t(SIZE) * SIZE), false};
  // Each channel follows a different pattern and keeps only its low 8 bits, with alpha fixed at
  // 255. At x = 300, y = 100 red is 2200 & 255 = 152, green is 328 & 255 = 72 and blue is 937 &
  // 255 = 169.
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x)
      image.argb[size_t(y) * SIZE + x] = 0xFF000000u | uint32_t((x * 7 + y) & 0xFF) << 16 |
                                         uint32_t((x ^ y) & 0xFF) << 8 |
                                         uint32_t((x * y) >> 5 & 0xFF);
  return rt::encodePng(image);
}

size_t decodePng(const std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw std::runtime_error("png");
  // The format has to be set before PNG_IMAGE_SIZE, which derives the buffer size from it: 2048 *
  // 2048 * 4 = 16,777,216 bytes here. The row stride of 0 passed below means tightly packed rows.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    throw std::runtime_error("png");
  png_image_free(&image);
  return pixels.size();
}

size_t decodeJpeg(const std::vector<uint8_t>& bytes) {
  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&cinfo);
  // The source reads straight from the vector without copying it, so bytes must stay alive until
  // decompression has finished.
  jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  // Reading the header resets the output colour space to a default, so the RGBA choice must come
  // after it and before jpeg_start_decompress, which fixes the output dimensions used for the
  // buffer.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  std::vector<uint8_t> pixels(size_t(cinfo.output_width) * cinfo.output_height * 4);
  while (cinfo.output_scanline < cinfo.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the row pointer is worked out afresh on
    // each pass and the loop ends after the last row.
    JSAMPROW row = pixels.data() + size_t(cinfo.output_scanline) * cinfo.output_width * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return pixels.size();
}

}  // namespace

int main() {
  testsupport::TempDir dir;
  const std::vector<uint8_t> png = makePng();
  const std::vector<uint8_t> jpg = testsupport::makeJpeg(SIZE, SIZE, 90);
  dir.put("big.png", std::string(png.begin(), png.end()));
  dir.put("big.jpg", std::string(jpg.begin(), jpg.end()));
  rt::File::setApplicationDirectoryPath(dir.path());
  rt::Runtime runtime;
  size_t checks = 0;
  auto show = [&](const char* src) {
    auto img = rt::make<vfw::display::NetImg>(src);
    bool done = false;
    img->addEventListener(rt::Event::COMPLETE, rt::Fn([&](rt::Event&) { done = true; }));
    // Completion arrives as an event, so the loop is run until the listener sets the flag; both
    // live on this stack frame, and the wait keeps them valid.
    runtime.runUntil([&] { return done; });
    if (img->loaded() && img->width() == SIZE) ++checks;
  };
  struct Case {
    const char* name;
    const char* src;
    size_t (*direct)(const std::vector<uint8_t>&);
  };
  for (const Case& c : {Case{"2048 x 2048 PNG shown by NetImg", "big.png", decodePng},
                        Case{"2048 x 2048 JPEG shown by NetImg", "big.jpg", decodeJpeg}}) {
    const std::string path = (dir / c.src).string();
    bench::compare(
        c.name, [&] { show(c.src); }, "read and decoded directly",
        [&] { bench::keep(c.direct(readFile(path))); }, 9, "<= 1.15x");
  }
  // Two pictures times 9 rounds give 18 calls of show, each adding one when the image loaded at
  // full width. Changing the rounds or the cases means changing this number.
  if (checks != 18) std::printf("an image did not load!\n");
  return 0;
}
