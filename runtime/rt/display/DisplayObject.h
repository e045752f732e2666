// The base of everything in the display tree: a position, scale and rotation kept as one affine
// matrix, opacity, visibility, a name, a colour transform and filters, and the geometry that layout
// code computes with (bounds, sizes, coordinate conversion, hit tests).
//
// The matrix is the truth; scale and rotation are remembered beside it so that reading them back
// gives exactly what was written (a matrix that is set directly is decomposed once). Rotations by
// multiples of 90 degrees give exact matrices, so bounds of rotated objects are exact numbers.
//
// Events sent to a display object travel along its parent chain: capture listeners from the root
// down to the parent, the target's own listeners, then (for bubbling events) the parents' listeners
// from the parent up to the root.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rt/core/ChangeStamp.h"
#include "rt/core/EventDispatcher.h"
#include "rt/display/HitBox.h"
#include "rt/geom/ColorTransform.h"
#include "rt/geom/Matrix.h"
#include "rt/geom/Point.h"
#include "rt/geom/Rectangle.h"
#include "rt/gfx/BitmapFilter.h"

namespace rt {

class DamageTracker;
class DisplayObjectContainer;
class InteractiveObject;
class MovieClip;
class Renderer;
class Stage;

// What the damage tracker saw of an object at the last frame it drew: where it was drawn (device
// pixels, the whole subtree for a container, filter spread included) and what decided its pixels.
struct PaintRecord {
  Rectangle bounds;
  Matrix matrix;
  ColorTransform color;
  uint64_t key = 0;
  bool shown = false;
};

class DisplayObject : public EventDispatcher {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // Position in the parent's coordinates.
  double x() const { return m_matrix.tx; }
  void setX(double v);
  double y() const { return m_matrix.ty; }
  void setY(double v);
  // Both coordinates as one change.
  void moveTo(double x, double y) {
    m_matrix.tx = x;
    m_matrix.ty = y;
    invalidatePaint();
  }
  // Scale factors (negative mirrors) and rotation in degrees, in (-180, 180]. The rotation is
  // virtual so that a subclass may show it otherwise (by swapping pre-rotated pictures).
  double scaleX() const { return m_scaleX; }
  void setScaleX(double v);
  double scaleY() const { return m_scaleY; }
  void setScaleY(double v);
  virtual double rotation() const { return m_rotation; }
  virtual void setRotation(double degrees);

  // Opacity from 0 to 1; multiplies the colour transform's alpha when drawn.
  double alpha() const { return m_colorTransform.alphaMultiplier; }
  void setAlpha(double v);
  bool visible() const { return m_visible; }
  void setVisible(bool v);
  const std::string& name() const { return m_name; }
  void setName(std::string v) { m_name = std::move(v); }

  // The transform to the parent's coordinates; setting it replaces position, scale and rotation.
  const Matrix& matrix() const { return m_matrix; }
  void setMatrix(const Matrix& m);
  // The transform from this object's coordinates to the stage's (or the root's when off stage).
  Matrix concatenatedMatrix() const;
  // Colour multipliers and offsets; the alpha multiplier is the opacity.
  const ColorTransform& colorTransform() const { return m_colorTransform; }
  void setColorTransform(const ColorTransform& ct);
  // This object's colour transform applied after those of all its parents.
  ColorTransform concatenatedColorTransform() const;

  // Filters drawn on the object, in order.
  const std::vector<Ref<BitmapFilter>>& filters() const { return m_filters; }
  void setFilters(std::vector<Ref<BitmapFilter>> filters);
  // Asks the renderer to keep a picture of the object between frames (a hint only).
  bool cacheAsBitmap() const { return m_cacheAsBitmap; }
  void setCacheAsBitmap(bool v) { m_cacheAsBitmap = v; }
  // The nine-slice centre rectangle the artwork carries, in the object's own coordinates.
  const std::optional<Rectangle>& scale9Grid() const { return m_scale9Grid; }
  void setScale9Grid(std::optional<Rectangle> r) { m_scale9Grid = r; }

  DisplayObjectContainer* parent() const { return m_parent; }
  // The stage while the object is on it, else null.
  Stage* stage() const { return m_stage; }
  // The topmost ancestor (the stage when on it); the object itself when it has no parent.
  DisplayObject* root() const;

  // The bounds of the object and its descendants in `space`'s coordinates (null: the root's).
  // getRect leaves line strokes out.
  Rectangle getBounds(const DisplayObject* space) const;
  Rectangle getRect(const DisplayObject* space) const;
  // The size of the bounds in the parent's coordinates; writing changes the scale. Subclasses may
  // report a size of their own.
  virtual double width() const;
  virtual void setWidth(double v);
  virtual double height() const;
  virtual void setHeight(double v);

  // Converts between this object's coordinates and the stage's (the root's when off stage).
  Point localToGlobal(const Point& p) const;
  Point globalToLocal(const Point& p) const;
  // The pointer's position in this object's coordinates (0 while off the stage).
  double mouseX() const;
  double mouseY() const;
  // Whether the stage point lies within the bounds, or, with shapeFlag, on the drawn content
  // of the object or one of its visible descendants.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
  // Whether the stage bounds of the two objects overlap.
  bool hitTestObject(const DisplayObject& other) const;

  bool dispatchEvent(Ref<Event> event) override;
  bool willTrigger(std::string_view type) const override;

  // The object's own content (not its children) in its own coordinates; empty when none.
  virtual Rectangle contentBounds(bool withStrokes) const;
  // Whether the local point lies on the object's own content (its bounds unless shapeFlag); never
  // outside contentBounds(true), which the pointer's hit test relies on (see hitReach).
  virtual bool hitTestContent(const Point& local, bool shapeFlag) const;
  // Bounds of the object and its descendants under `toSpace` (object coordinates to the space).
  virtual Rectangle boundsUnder(const Matrix& toSpace, bool withStrokes) const;
  // Whether the local point hits this object's content or that of a visible descendant.
  virtual bool hitTestTree(const Point& local, bool shapeFlag) const;
  // Whether pointer input hits the object's whole box rather than its drawn shape.
  virtual bool takesPointerOnBox() const { return false; }
  // A box in the parent's coordinates outside which no point hits the object's content or that of
  // a descendant (visible or not), for hit tests to pass the subtree over. It relies on
  // hitTestContent answering only inside contentBounds(true). Kept until the object or a
  // descendant changes, as marked by invalidatePaint or by a change of a drawing.
  const HitBox& hitReach() const {
    if (m_hitReachValid && m_hitReachEpoch == sharedBoundsEpoch().value()) return m_hitReach;
    return measureHitReach();
  }
  // A key that changes whenever what the object itself draws may have changed (its drawing,
  // pixels, text or child list, not its transform); 0 for an object that draws nothing itself.
  virtual uint64_t drawKey() const { return 0; }
  // This object as an interactive object, a container or a clip, or null (cheaper than a cast).
  virtual InteractiveObject* asInteractive() { return nullptr; }
  virtual DisplayObjectContainer* asContainer() { return nullptr; }
  virtual MovieClip* asMovieClip() { return nullptr; }

 protected:
  friend class DamageTracker;
  friend class DisplayObjectContainer;
  friend class Renderer;
  // Called by the container when the object enters or leaves the tree of a stage.
  virtual void setStage(Stage* stage);
  // Notes that what the object draws, or where, may have changed since the damage tracker last
  // looked; its ancestors learn that something below them did.
  void invalidatePaint();
  // Makes the damage tracker measure the object and its subtree afresh (it has a new parent).
  void forgetPaint();
  void setParent(DisplayObjectContainer* parent) { m_parent = parent; }
  // hitReach in the object's own coordinates, measured now from its content and the kept reaches
  // of its children.
  virtual HitBox reachInOwnSpace() const;

 private:
  void composeMatrix();
  const HitBox& measureHitReach() const;

  Matrix m_matrix;
  double m_scaleX = 1;
  double m_scaleY = 1;
  double m_rotation = 0;
  ColorTransform m_colorTransform;
  std::vector<Ref<BitmapFilter>> m_filters;
  std::optional<Rectangle> m_scale9Grid;
  std::string m_name;
  DisplayObjectContainer* m_parent = nullptr;
  Stage* m_stage = nullptr;
  bool m_visible = true;
  bool m_cacheAsBitmap = false;
  mutable PaintRecord m_paint;
  // Set when the object or a descendant may draw otherwise than at the last frame (always for an
  // object with filters, whose settings change unannounced); the tracker skips clean subtrees.
  mutable bool m_paintDirty = true;
  // hitReach as last measured, valid while the flag is set and the shared bounds epoch is the one
  // it was measured at. An object whose reach is invalid has invalid ancestors.
  mutable HitBox m_hitReach;
  mutable uint64_t m_hitReachEpoch = 0;
  mutable bool m_hitReachValid = false;
};

}  // namespace rt
