// The package folder the build assembles, and pictures of display objects for the module tests:
// drawn into pixel buffers, saved as PNG files under the build folder for people to look at.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rt/codec/ImageCodec.h"
#include "rt/display/DisplayObject.h"
#include "rt/gfx/BitmapData.h"
#include "rt/screen/Renderer.h"

namespace modulestest {

inline std::filesystem::path packagePath(const std::string& relative) {
  return std::filesystem::path(KEL_PACKAGE_DIR) / relative;
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The object drawn over an opaque black frame of the given size: where it stands in its parent,
// or under `matrix` when one is given.
inline rt::Ref<rt::BitmapData> picture(const rt::DisplayObject& object, int width = 720,
                                       int height = 1280, const rt::Matrix* matrix = nullptr) {
  auto frame = rt::make<rt::BitmapData>(width, height, false, 0xFF000000);
  rt::drawInto(*frame, object, matrix ? *matrix : object.matrix());
  return frame;
}

// Writes the picture to screenshots/modules/<name>.png under the build folder (when known).
inline void saveScreenshot(const rt::BitmapData& frame, const std::string& name) {
  const char* build = std::getenv("KEL_BINARY_DIR");
  if (!build) return;
  std::filesystem::path dir = std::filesystem::path(build) / "screenshots" / "modules";
  std::filesystem::create_directories(dir);
  std::vector<uint8_t> png = rt::encodePng(frame.toImage());
  std::ofstream(dir / (name + ".png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// Compares the picture with the reference PNG tests/modules/reference/<name>: at most one pixel in
// five hundred may differ by more than 16 in a channel (font and rasteriser versions move a few
// edge pixels). With KEL_UPDATE_REFERENCES set, the picture becomes the reference.
inline void expectLooksLikeReference(const rt::BitmapData& frame, const std::string& name) {
  const char* source = std::getenv("KEL_SOURCE_DIR");
  std::filesystem::path file =
      std::filesystem::path(source ? source : KEL_SOURCE_DIR) / "tests/modules/reference" / name;
  rt::Image actual = frame.toImage();
  if (std::getenv("KEL_UPDATE_REFERENCES")) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<uint8_t> png = rt::encodePng(actual);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  rt::Image expected = rt::decodePng(readBytes(file));
  ASSERT_EQ(expected.width, actual.width);
  ASSERT_EQ(expected.height, actual.height);
  size_t differing = 0;
  for (size_t i = 0; i < actual.argb.size(); ++i) {
    uint32_t a = actual.argb[i], e = expected.argb[i];
    for (int shift = 0; shift < 32; shift += 8) {
      int da = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF);
      if (da > 16 || da < -16) {
        ++differing;
        break;
      }
    }
  }
  EXPECT_LE(differing, actual.argb.size() / 500)
      << "the picture differs from " << file << " (see screenshots/modules under the build folder)";
}

// The distinct colours inside the rectangle, sampled every `step` pixels.
inline size_t colourCount(const rt::BitmapData& frame, int x, int y, int w, int h, int step = 2) {
  std::set<uint32_t> colours;
  for (int py = y; py < y + h; py += step)
    for (int px = x; px < x + w; px += step) colours.insert(frame.getPixel(px, py));
  return colours.size();
}

}  // namespace modulestest
