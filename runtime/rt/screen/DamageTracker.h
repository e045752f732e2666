// Finds what must be redrawn since the last frame. Every object drawn keeps a record of its last
// frame (where it was drawn in the frame, under which transform and colour, with which content
// key); each frame the tree is walked, the records are compared with what the objects are now,
// and the old and new places of whatever differs become damage. A container whose child list
// changed is damaged as a whole (that covers children that left it and changes of drawing order),
// and so is an object drawn through filters when anything inside it changed (its subtree is
// filtered as one picture). Objects that left the tree are covered by their former container.
//
// A record holds the device bounds of the object's whole subtree, so the walk goes down only where
// an object was marked as changed since (the marks go up the parent chain) or where a transform or
// colour above changed: an unchanged subtree costs nothing. A change of shared content (drawings,
// pixel buffers) cannot mark the objects showing it; it moves an epoch on instead, and the next
// walk looks at the whole tree.
//
// The records live on the objects, so one tracker follows a given display tree.
#pragma once

#include <cairo.h>

#include <vector>

#include "rt/display/Stage.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"

namespace rt {

class DamageTracker {
 public:
  DamageTracker();
  ~DamageTracker();
  DamageTracker(const DamageTracker&) = delete;
  DamageTracker& operator=(const DamageTracker&) = delete;

  // Compares the stage, drawn under `matrix` into a frame of width x height pixels, with what the
  // last call saw, and returns the frame pixels to redraw (empty when nothing changed). The first
  // call, and the first after reset(), returns the whole frame.
  const cairo_region_t* collect(const Stage& stage, const Matrix& matrix, int width, int height);
  // Makes the next collect() return the whole frame (after frames drawn without the tracker).
  void reset() { m_whole = true; }

 private:
  // Refreshes the records of the object and its shown descendants and adds the damage found
  // (none inside a filtered subtree, which its filtered ancestor damages as a whole); returns
  // whether anything of it changed. Unmarked descendants are skipped unless `force`.
  bool visit(const DisplayObject& object, const Matrix& parentMatrix,
             const ColorTransform& parentColor, bool inLayer, bool force);
  void damage(const Rectangle& deviceRect);

  // The damaged rectangles found by the walk, made into a region at its end.
  std::vector<cairo_rectangle_int_t> m_found;
  cairo_region_t* m_region;
  bool m_whole = true;
  uint64_t m_sharedEpoch = 0;  // the shared content epoch at the last walk
};

}  // namespace rt
