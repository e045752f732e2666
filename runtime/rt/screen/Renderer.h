// Draws a display tree with cairo: into a frame buffer for a screen, and into pixel buffers
// (drawInto), on the same code path.
//
// Each object is drawn under its transform concatenated with its parents', and with its colour
// transform concatenated likewise (alpha included); invisible objects and their children are
// skipped, and so is an object whose transform is singular (a zero scale) or not finite. An object
// with filters is drawn into a surface of its own, the filters run there, and the result is
// composited. On the frames of a screen, an object that asks for its picture to be cached
// (cacheAsBitmap) is drawn once into a picture of its own, which later frames composite with the
// object's colour transform while nothing inside it changes and it only moves: at the nearest
// whole-pixel offset, as a picture would be placed. Bitmaps are filtered bilinearly when their
// smoothing is on (or the drawing asks for smoothing), else by the nearest pixel, and with pixel
// snapping their position is rounded when they are drawn unrotated at scale 1.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "rt/display/DisplayObject.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Rectangle.h"
#include "rt/gfx/BitmapData.h"

namespace rt {

class Stage;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Smoothing for every bitmap, whatever its own setting.
  void setForceSmoothing(bool v) { m_forceSmoothing = v; }

  // Draws the object as it is shown: with its own transform, colour transform and visibility,
  // under `parentMatrix` (the parent's coordinates to the context's device space).
  void drawObject(cairo_t* cr, const DisplayObject& object, const Matrix& parentMatrix = {},
                  const ColorTransform& parentColor = {}) const;
  // Draws the object's content and children (and its filters) under `matrix` from the object's
  // own coordinates, leaving out its own transform, colour transform and visibility.
  void drawContent(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                   const ColorTransform& color) const;
  // Fills the frame with the background colour (0xRRGGBB) and draws the stage into it, scaled
  // into the frame as the stage's scale mode and alignment say. With `damage` (frame pixels, as
  // a DamageTracker just collected for this stage), only those pixels are drawn, and objects
  // whose tracked bounds lie outside them are skipped.
  void renderStage(const Stage& stage, BitmapData& frame, uint32_t backgroundColor,
                   const cairo_region_t* damage = nullptr) const;

 private:
  void drawFiltered(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                    const ColorTransform& color) const;
  void drawOwn(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
               const ColorTransform& color) const;
  // Draws a cacheAsBitmap object through its cached picture, making the picture when there is
  // none or it no longer shows the object; false when the object cannot be cached.
  bool drawCached(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                  const ColorTransform& color) const;

  struct Picture;
  struct NodeState;
  bool m_forceSmoothing = false;
  // Pictures are kept for the frames of a screen (renderStage), not for one-off draws.
  mutable bool m_drawingStage = false;
  // The cached pictures by object, and the render passes that last drew each.
  mutable std::unordered_map<const DisplayObject*, std::unique_ptr<Picture>> m_pictures;
  mutable uint64_t m_pass = 0;
  mutable std::vector<NodeState> m_states;  // storage for the next picture's states
  // The damage being redrawn by renderStage, if any (unset inside filtered layers).
  mutable const cairo_region_t* m_damage = nullptr;
};

// Draws `source` into `target` (the pixel-buffer draw operation): the source's content and
// children under `matrix`, without the source's own transform, with the colour transform,
// inside `clip` (target pixels) when one is given, bitmaps smoothed when `smoothing` is set.
void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& matrix = {},
              const ColorTransform& colorTransform = {}, const Rectangle* clip = nullptr,
              bool smoothing = false);

}  // namespace rt
