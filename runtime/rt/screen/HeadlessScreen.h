// A screen without a display: the stage is drawn into a frame buffer of the stage's viewport size
// when asked (or at the draw pass of frames, while attached to the runtime), and the frame can
// be written as a PNG screenshot. Tests and servers use it; the window shows the same frames.
//
// With damage tracking (the default) a frame redraws only the pixels whose content changed since
// the last one, giving the same pixels as a full redraw; it can be switched off for comparison.
// One tracking screen follows a given stage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt/codec/ImageCodec.h"
#include "rt/display/Stage.h"
#include "rt/gfx/BitmapData.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/DamageTracker.h"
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
  const BitmapData& frame() const;
  // Draws the stage and writes the frame as a PNG file; raises an IOError when it cannot.
  void writeScreenshot(const std::string& path);

  // Draws a frame at the draw pass of every runtime frame until detached.
  void attach(Runtime& runtime);
  void detach();
  // Frames drawn so far.
  uint64_t framesDrawn() const { return m_framesDrawn; }

  bool damageTracking() const { return m_tracking; }
  void setDamageTracking(bool on);
  // The frame pixels the last renderFrame() redrew (the whole frame for a full redraw, none when
  // nothing had changed), for presenting only those.
  const std::vector<cairo_rectangle_int_t>& redrawn() const { return m_redrawn; }

 private:
  // Chooses what to redraw for the damage: its rectangles, or the whole frame when most of it is
  // damaged.
  void planRedraw(const cairo_region_t* damage, int w, int h);

  Ref<Stage> m_stage;
  // Made by the first frame asked for: a screen that never draws costs no frame buffer.
  mutable Ref<BitmapData> m_frame;
  Renderer m_renderer;
  DamageTracker m_tracker;
  std::vector<cairo_rectangle_int_t> m_redrawn;
  bool m_tracking = true;
  uint32_t m_background;
  Runtime* m_runtime = nullptr;
  Runtime::TaskId m_hook = 0;
  uint64_t m_framesDrawn = 0;
};

// Writes the pixels as a PNG file with the fast compression of screenshots (written to a
// temporary name and renamed, so that a failed write leaves no half-written file); raises an
// IOError when it cannot. The plain-rows form touches no display object, so any thread may call
// it.
void writePng(const BitmapData& pixels, const std::string& path);
void writePng(const PixelRows& pixels, const std::string& path);

}  // namespace rt
