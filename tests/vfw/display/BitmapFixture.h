// Shared pieces of the bitmap-animation tests: a virtual-clock runtime whose caches and drivers are
// emptied after each test, and small artwork: filled rectangles and clips built frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "rt/display/MovieClip.h"
#include "rt/display/Shape.h"
#include "rt/loop/Runtime.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/struct/BitFrame.h"
#include "vfw/display/struct/FrameCollector.h"
#include "vfw/driver/EnterFrameDriver.h"
#include "vfw/utils/core/Singleton.h"

namespace bitmaptest {

class BitmapFixture : public ::testing::Test {
 protected:
  ~BitmapFixture() override {
    for (auto& [name, collector] : vfw::display::BitFactory::collectorData)
      if (collector) collector->dispose();
    vfw::display::BitFactory::collectorData.clear();
    vfw::display::BitFactory::bitmapdataData.clear();
    vfw::utils::core::Singleton::removeAll();
    vfw::driver::EnterFrameDriver::frameSpaceTime = 0;
    vfw::driver::EnterFrameDriver::prevTime = 0;
  }

  rt::Runtime runtime;
};

// A shape with one filled rectangle.
inline rt::Ref<rt::Shape> box(double x, double y, double w, double h, uint32_t rgb = 0x3366CC,
                              double alpha = 1) {
  auto shape = rt::make<rt::Shape>();
  shape->graphics().beginFill(rgb, alpha);
  shape->graphics().drawRect(x, y, w, h);
  shape->graphics().endFill();
  return shape;
}

// A clip of `frames` frames whose frame n (from 1) shows what `frameArt(n)` gives.
inline rt::Ref<rt::MovieClip> clipOf(
    int frames, const std::function<rt::Ref<rt::DisplayObject>(int)>& frameArt) {
  auto clip = rt::make<rt::MovieClip>();
  clip->setTotalFrames(frames);
  for (int n = 1; n <= frames; ++n) clip->addTimelineChild(frameArt(n), n, n);
  return clip;
}

// A collection of `count` frames told apart by their buffers: frame i (from 0) is an opaque
// buffer i + 1 pixels wide and 1 high, placed at (i, -i).
inline rt::Ref<vfw::display::struct_::FrameCollector> numberedFrames(int count) {
  auto frames = rt::make<vfw::display::struct_::FrameCollector>(count);
  for (int i = 0; i < count; ++i)
    frames->set(i, rt::make<vfw::display::struct_::BitFrame>(
                       rt::make<rt::BitmapData>(i + 1, 1, true, 0xFF000000u | uint32_t(i)), i, -i));
  return frames;
}

}  // namespace bitmaptest
