#include "rt/screen/DamageTracker.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "rt/display/DisplayObjectContainer.h"
#include "rt/screen/DrawRules.h"

namespace rt {

namespace {

// Antialiasing, bilinear filtering and pixel snapping reach up to this far past exact bounds.
constexpr double kBleed = 2;
// Beyond this many damaged rectangles a frame redraws their bounding box: clipping to many
// rectangles and building their region cost more than drawing the box.
constexpr size_t kMaxRectangles = 32;

// The whole pixels holding the rectangle, widened by the bleed.
Rectangle pixelsAround(const Rectangle& r) {
  if (r.isEmpty()) return {};
  double x0 = std::floor(r.x - kBleed), y0 = std::floor(r.y - kBleed);
  double x1 = std::ceil(r.right() + kBleed), y1 = std::ceil(r.bottom() + kBleed);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

DamageTracker::DamageTracker() : m_region(cairo_region_create()) {}

DamageTracker::~DamageTracker() {
  cairo_region_destroy(m_region);
}

const cairo_region_t* DamageTracker::collect(const Stage& stage, const Matrix& matrix, int width,
                                             int height) {
  m_found.clear();
  // The stage is drawn as content: its own transform and visibility do not apply.
  PaintRecord& record = stage.m_paint;
  uint64_t key = stage.drawKey();
  bool own = m_whole || !record.shown || key != record.key || matrix != record.matrix;
  const uint64_t epoch = sharedContentEpoch().value();
  const bool force = m_whole || !record.shown || matrix != record.matrix || epoch != m_sharedEpoch;
  m_sharedEpoch = epoch;
  Rectangle bounds = record.bounds;
  if (force || stage.m_paintDirty) {
    bounds = {};
    bool dirtyBelow = false;
    for (const Ref<DisplayObject>& child : stage.children()) {
      if (force || child->m_paintDirty) visit(*child, matrix, {}, false, force);
      if (child->m_paint.shown) bounds = bounds.unite(child->m_paint.bounds);
      dirtyBelow = dirtyBelow || child->m_paintDirty;
    }
    stage.m_paintDirty = dirtyBelow;
  }
  if (own) {
    damage(record.bounds);
    damage(bounds);
  }
  record = {bounds, matrix, {}, key, true};

  cairo_rectangle_int_t frame{0, 0, width, height};
  if (m_whole) {
    m_found.assign(1, frame);
    m_whole = false;
  } else if (m_found.size() > kMaxRectangles) {
    int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
    for (const cairo_rectangle_int_t& r : m_found) {
      x0 = std::min(x0, r.x);
      y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.x + r.width);
      y1 = std::max(y1, r.y + r.height);
    }
    m_found.assign(1, {x0, y0, x1 - x0, y1 - y0});
  }
  cairo_region_destroy(m_region);
  m_region = cairo_region_create_rectangles(m_found.data(), static_cast<int>(m_found.size()));
  cairo_region_intersect_rectangle(m_region, &frame);
  return m_region;
}

bool DamageTracker::visit(const DisplayObject& object, const Matrix& parentMatrix,
                          const ColorTransform& parentColor, bool inLayer, bool force) {
  PaintRecord& record = object.m_paint;
  ColorTransform color = parentColor.concat(object.colorTransform());
  Matrix matrix = object.matrix().concat(parentMatrix);
  if (!object.visible() || invisible(color) || !drawable(matrix)) {
    bool was = record.shown;
    if (was && !inLayer) damage(record.bounds);
    record.shown = false;
    // The subtree is looked at as a whole when it shows again (see childForce).
    object.m_paintDirty = false;
    return was;
  }

  const auto& filters = object.filters();
  uint64_t key = mixKey(object.drawKey(), filters.size());
  for (const Ref<BitmapFilter>& filter : filters) key = mixKey(key, filter->settingsKey());
  bool own = !record.shown || key != record.key || matrix != record.matrix || color != record.color;
  // Under a new transform or colour, or shown again, every descendant's record is stale.
  bool childForce = force || !record.shown || matrix != record.matrix || color != record.color;

  Rectangle content = object.contentBounds(true);
  Rectangle bounds = content.isEmpty() ? Rectangle{} : matrix.transformRect(content);
  bool changed = own;
  bool dirtyBelow = false;
  if (auto* container = const_cast<DisplayObject&>(object).asContainer()) {
    bool layer = inLayer || !filters.empty();
    for (const Ref<DisplayObject>& child : container->children()) {
      if (childForce || child->m_paintDirty)
        changed = visit(*child, matrix, color, layer, childForce) || changed;
      if (child->m_paint.shown) bounds = bounds.unite(child->m_paint.bounds);
      dirtyBelow = dirtyBelow || child->m_paintDirty;
    }
  }
  if (!filters.empty() && !bounds.isEmpty())
    for (const Ref<BitmapFilter>& filter : filters) {
      Point m = filter->margin();
      bounds.inflate(m.x, m.y);
    }
  bounds = pixelsAround(bounds);

  bool redraw = filters.empty() ? own : changed;
  if (redraw && !inLayer) {
    if (record.shown) damage(record.bounds);
    damage(bounds);
  }
  record = {bounds, matrix, color, key, true};
  // A filter's settings can change unannounced: a filtered object is looked at every frame.
  object.m_paintDirty = dirtyBelow || !filters.empty();
  return changed;
}

void DamageTracker::damage(const Rectangle& r) {
  if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height))
    return;
  // Bounds far outside any frame are cut down before becoming integers.
  constexpr double kLimit = 1 << 24;
  double x0 = std::clamp(r.x, -kLimit, kLimit), y0 = std::clamp(r.y, -kLimit, kLimit);
  double x1 = std::clamp(r.right(), -kLimit, kLimit), y1 = std::clamp(r.bottom(), -kLimit, kLimit);
  cairo_rectangle_int_t rect{int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
  if (rect.width > 0 && rect.height > 0) m_found.push_back(rect);
}

}  // namespace rt
