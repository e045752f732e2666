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

// The distinct colours inside the rectangle, sampled every `step` pixels.
inline size_t colourCount(const rt::BitmapData& frame, int x, int y, int w, int h, int step = 2) {
  std::set<uint32_t> colours;
  for (int py = y; py < y + h; py += step)
    for (int px = x; px < x + w; px += step) colours.insert(frame.getPixel(px, py));
  return colours.size();
}

}  // namespace modulestest
