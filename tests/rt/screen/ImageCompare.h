// Comparison of two frames with a tolerance, and the reference pictures that frames are compared
// against.
//
// Reference pictures live in tests/rt/screen/reference/ (those of framework tests in a reference/
// folder beside the test). To regenerate them after an intended change of the drawing, run the
// test with KEL_UPDATE_REFERENCES=1:
//   KEL_UPDATE_REFERENCES=1 build/<dir>/tests/rt/screen/test_screen
//   --gtest_filter=ReferenceImages.*
// and look at the new pictures before committing them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "rt/codec/ImageCodec.h"
#include "rt/screen/HeadlessScreen.h"

namespace rt::testing {

struct Difference {
  int maximum = 0;  // the largest difference of one channel of one pixel
  double mean = 0;  // the mean difference over every channel of every pixel
  bool sameSize = true;
};

inline Difference compareImages(const Image& a, const Image& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height) {
    d.sameSize = false;
    return d;
  }
  double total = 0;
  for (size_t i = 0; i < a.argb.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      int diff = std::abs(int((a.argb[i] >> shift) & 0xFF) - int((b.argb[i] >> shift) & 0xFF));
      d.maximum = std::max(d.maximum, diff);
      total += diff;
    }
  }
  d.mean = a.argb.empty() ? 0 : total / (a.argb.size() * 4.0);
  return d;
}

// The reference picture of that name in `folder` (relative to the source tree).
inline std::filesystem::path referencePath(
    const std::string& name, const std::string& folder = "tests/rt/screen/reference") {
  return std::filesystem::path(KEL_SOURCE_DIR) / folder / (name + ".png");
}

// Compares the frame with the reference picture of that name (or rewrites the reference when
// KEL_UPDATE_REFERENCES is set). Other test folders keep their references in a folder of their
// own.
inline void expectMatchesReference(const BitmapData& frame, const std::string& name,
                                   int maxTolerance, double meanTolerance,
                                   const std::string& folder = "tests/rt/screen/reference") {
  std::filesystem::path path = referencePath(name, folder);
  const char* update = std::getenv("KEL_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    writePng(frame, path.string());
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no reference picture " << path << " (run with KEL_UPDATE_REFERENCES=1)";
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  Image reference = decodePng(bytes);
  Difference d = compareImages(frame.toImage(), reference);
  ASSERT_TRUE(d.sameSize) << name;
  EXPECT_LE(d.maximum, maxTolerance) << name;
  EXPECT_LE(d.mean, meanTolerance) << name;
}

}  // namespace rt::testing
