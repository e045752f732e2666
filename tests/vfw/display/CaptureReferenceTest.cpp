// Captured frames against the vector drawing they were made from, and a contact sheet of a clip.
//
// The contact sheet is kept in tests/vfw/display/reference/. To regenerate it after an intended
// change of the drawing, run with KEL_UPDATE_REFERENCES=1:
//   KEL_UPDATE_REFERENCES=1 build/<dir>/tests/vfw/display/test_vfw_display
//   --gtest_filter=CaptureReference.*
// and look at the new picture before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "BitmapFixture.h"
#include "rt/codec/ImageCodec.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Sprite.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/Renderer.h"
#include "vfw/display/FrameCatcher.h"

namespace bitmaptest {
namespace {

using vfw::display::FrameCatcher;
using vfw::display::struct_::FrameCollector;

constexpr int kCell = 80;
constexpr int kColumns = 4;

// Eight frames of anti-aliased artwork: a ring that moves and grows, a needle that turns, a
// half-transparent square that fades in, and one repeated frame. Every outline has whole-pixel
// bounds, so that the frames' integer offsets place them exactly.
rt::Ref<rt::MovieClip> sampleClip() {
  return clipOf(8, [](int n) {
    const int k = n == 8 ? 7 : n;  // frame 8 repeats frame 7
    auto frame = rt::make<rt::Sprite>();
    auto ring = rt::make<rt::Shape>();
    ring->graphics().lineStyle(2, 0xCC3300);
    ring->graphics().beginFill(0xFFCC00, 0.8);
    ring->graphics().drawCircle(10 + 3 * k, 20, 6 + 2 * k);
    ring->graphics().endFill();
    frame->addChild(ring);
    auto needle = rt::make<rt::Shape>();
    const double a = k * M_PI / 8;
    const double tipX = std::round(30 + 14 * std::cos(a)), tipY = std::round(45 + 14 * std::sin(a));
    const double tailX = std::round(30 - 14 * std::cos(a)),
                 tailY = std::round(45 - 14 * std::sin(a));
    needle->graphics().beginFill(0x2255AA);
    needle->graphics().moveTo(tipX, tipY);
    needle->graphics().lineTo(30 + std::round(4 * std::sin(a)), 45 - std::round(4 * std::cos(a)));
    needle->graphics().lineTo(tailX, tailY);
    needle->graphics().lineTo(30 - std::round(4 * std::sin(a)), 45 + std::round(4 * std::cos(a)));
    needle->graphics().endFill();
    frame->addChild(needle);
    frame->addChild(box(-20, 30, 10, 10, 0x00AA44, k / 8.0));
    return frame;
  });
}

// A sheet of kColumns columns of kCell x kCell cells, one per frame, each drawn by `drawFrame`
// with the cell's corner plus (24, 12) as the frame's origin, which keeps the artwork inside.
template <typename Draw>
rt::Ref<rt::BitmapData> sheet(int frames, Draw drawFrame) {
  const int rows = (frames + kColumns - 1) / kColumns;
  auto pixels = rt::make<rt::BitmapData>(kColumns * kCell, rows * kCell, true, 0xFFFFFFFF);
  for (int i = 0; i < frames; ++i)
    drawFrame(*pixels, i, (i % kColumns) * kCell + 24, (i / kColumns) * kCell + 12);
  return pixels;
}

// The captured frames, each bitmap placed at its offsets from the cell's origin.
rt::Ref<rt::BitmapData> capturedSheet(const FrameCollector& frames) {
  return sheet(frames.length(), [&](rt::BitmapData& target, int i, int x, int y) {
    auto shown = rt::make<rt::Bitmap>(frames.get(i)->bitmapData());
    auto holder = rt::make<rt::Sprite>();
    holder->addChild(shown);
    shown->setX(frames.get(i)->floatX());
    shown->setY(frames.get(i)->floatY());
    rt::drawInto(target, *holder, rt::Matrix::translation(x, y));
  });
}

// The largest difference of one channel of one pixel between two pictures of the same size.
int largestDifference(const rt::Image& a, const rt::Image& b) {
  int largest = 0;
  for (size_t p = 0; p < a.argb.size(); ++p)
    for (int shift = 0; shift < 32; shift += 8)
      largest = std::max(
          largest, std::abs(int((a.argb[p] >> shift) & 0xFF) - int((b.argb[p] >> shift) & 0xFF)));
  return largest;
}

using CaptureReference = BitmapFixture;

TEST_F(CaptureReference, FramesPlacedAtTheirOffsetsMatchTheVectorDrawing) {
  rt::Ref<rt::MovieClip> clip = sampleClip();
  rt::Ref<FrameCollector> frames = FrameCatcher::catchFrameCollector(clip.get());
  ASSERT_EQ(frames->length(), 8);
  EXPECT_EQ(frames->get(7)->bitmapData(), frames->get(6)->bitmapData());

  rt::Ref<rt::MovieClip> vector = sampleClip();
  rt::Ref<rt::BitmapData> drawn = sheet(8, [&](rt::BitmapData& target, int i, int x, int y) {
    vector->gotoAndStop(i + 1);
    rt::drawInto(target, *vector, rt::Matrix::translation(x, y));
  });
  rt::Ref<rt::BitmapData> captured = capturedSheet(*frames);
  // Both are drawn by the same renderer at whole-pixel offsets; compositing the captured
  // (premultiplied) pixels once more may move a channel by one step.
  EXPECT_LE(largestDifference(drawn->toImage(), captured->toImage()), 2);
}

TEST_F(CaptureReference, ContactSheetOfACapturedClip) {
  rt::Ref<rt::MovieClip> clip = sampleClip();
  rt::Ref<rt::BitmapData> captured = capturedSheet(*FrameCatcher::catchFrameCollector(clip.get()));
  const std::filesystem::path path =
      std::filesystem::path(KEL_SOURCE_DIR) / "tests/vfw/display/reference/contact_sheet.png";
  const char* update = std::getenv("KEL_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    rt::writePng(*captured, path.string());
    GTEST_SKIP() << "reference written to " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no reference picture " << path << " (run with KEL_UPDATE_REFERENCES=1)";
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  rt::Image reference = rt::decodePng(bytes);
  rt::Image shown = captured->toImage();
  ASSERT_EQ(reference.width, shown.width);
  ASSERT_EQ(reference.height, shown.height);
  EXPECT_LE(largestDifference(reference, shown), 2);
}

}  // namespace
}  // namespace bitmaptest
