// A screen without a display: the stage is drawn into a frame buffer of the stage's viewport size
// when asked (or at the draw pass of frames, while attached to the runtime), and the frame can
// be written as a PNG screenshot. Tests and servers use it; the window shows the same frames.
#pragma once

#include <cstdint>
#include <string>

#include "rt/display/Stage.h"
#include "rt/gfx/BitmapData.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/Renderer.h"

namespace rt {

class HeadlessScreen {
 public:
  // A screen for the stage with the colour (0xRRGGBB) shown where nothing is drawn.
  explicit HeadlessScreen(Stage& stage, uint32_t backgroundColor = 0xFFFFFF);
  ~HeadlessScreen();
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  // Draws the stage as it is now and returns the frame.
  const BitmapData& renderFrame();
  // The last frame drawn (white before the first).
  const BitmapData& frame() const { return *m_frame; }
  // Draws the stage and writes the frame as a PNG file; raises an IOError when it cannot.
  void writeScreenshot(const std::string& path);

  // Draws a frame at the draw pass of every runtime frame until detached.
  void attach(Runtime& runtime);
  void detach();
  // Frames drawn so far.
  uint64_t framesDrawn() const { return m_framesDrawn; }

 private:
  Ref<Stage> m_stage;
  Ref<BitmapData> m_frame;
  Renderer m_renderer;
  uint32_t m_background;
  Runtime* m_runtime = nullptr;
  Runtime::TaskId m_hook = 0;
  uint64_t m_framesDrawn = 0;
};

// Writes the pixels as a PNG file (written to a temporary name and renamed, so that a failed
// write leaves no half-written file); raises an IOError when it cannot.
void writePng(const BitmapData& pixels, const std::string& path);

}  // namespace rt
