#include "rt/screen/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rt/display/Bitmap.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/gfx/CairoMatrix.h"
#include "rt/gfx/PixelOps.h"
#include "rt/screen/DrawRules.h"
#include "rt/screen/UniformBitmapFill.h"

namespace rt {

namespace {

bool alphaOnly(const ColorTransform& ct) {
  return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 &&
         ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

// Whether the damage tracker's pixel bounds of an object lie wholly outside the region.
bool outside(const cairo_region_t& region, const Rectangle& bounds) {
  cairo_rectangle_int_t r{int(bounds.x), int(bounds.y), int(bounds.width), int(bounds.height)};
  return r.width <= 0 || r.height <= 0 ||
         cairo_region_contains_rectangle(&region, &r) == CAIRO_REGION_OVERLAP_OUT;
}

void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t c = toCairoMatrix(m);
  cairo_set_matrix(cr, &c);
}

// Rounds the position of an unrotated, unscaled bitmap, as pixel snapping asks.
Matrix snapped(const Matrix& m, PixelSnapping snapping) {
  bool plain = m.b == 0 && m.c == 0 && std::abs(m.a - 1) < 1e-4 && std::abs(m.d - 1) < 1e-4;
  if (snapping == PixelSnapping::Always || (snapping == PixelSnapping::Auto && plain)) {
    Matrix r = m;
    r.tx = std::round(m.tx);
    r.ty = std::round(m.ty);
    return r;
  }
  return m;
}

void drawBitmap(cairo_t* cr, const Bitmap& bitmap, const Matrix& matrix, const ColorTransform& ct,
                bool smooth) {
  const BitmapData* data = bitmap.bitmapData();
  if (!data || data->isDisposed()) return;
  setMatrix(cr, snapped(matrix, bitmap.pixelSnapping()));
  // A one-colour buffer under an alpha-only transform may be drawn as a filled box instead.
  if (!smooth && alphaOnly(ct) && fillUniformBitmap(cr, *data, ct.alphaMultiplier)) return;
  cairo_surface_t* transformed =
      alphaOnly(ct) ? nullptr : colorTransformedCopy(data->surface(), ct);
  cairo_set_source_surface(cr, transformed ? transformed : data->surface(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr),
                           smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  if (transformed || ct.alphaMultiplier >= 1)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, ct.alphaMultiplier);
  if (transformed) cairo_surface_destroy(transformed);
}

void setColor(cairo_t* cr, uint32_t rgb, const ColorTransform& ct) {
  uint32_t argb = ct.apply(0xFF000000u | rgb);
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                        (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

void drawTextField(cairo_t* cr, const TextField& field, const Matrix& matrix,
                   const ColorTransform& ct) {
  setMatrix(cr, matrix);
  double w = field.boxWidth(), h = field.boxHeight();
  if (field.background()) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, field.backgroundColor(), ct);
    cairo_fill(cr);
  }
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  field.layout().draw(cr, TextField::GUTTER, TextField::GUTTER, ct);
  cairo_restore(cr);
  if (field.border()) {
    // A one-pixel line along the inside of the box (crisp at scale 1).
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1));
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // Its own line style: a drawing drawn before it leaves round joins behind.
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColor(cr, field.borderColor(), ct);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

// Pictures bigger than this many pixels are not kept: drawing them directly costs less memory.
constexpr int64_t kMaxPicturePixels = 2048 * 2048;
// A picture not drawn for this many render passes is let go.
constexpr uint64_t kPictureIdlePasses = 60;

}  // namespace

// What one object's drawing inside a picture depends on (the picture's own object is taken
// without its transform, colour and visibility, which the picture is drawn under).
struct Renderer::NodeState {
  const DisplayObject* object;
  Matrix matrix;
  ColorTransform color;
  uint64_t key;
  bool visible;
  bool operator==(const NodeState&) const = default;
};

struct Renderer::Picture {
  Weak<DisplayObject> object;
  cairo_surface_t* surface = nullptr;
  Matrix matrix;     // the device matrix the picture was drawn under
  int x = 0, y = 0;  // the device position of the picture's top left pixel
  std::vector<NodeState> states;
  uint64_t pass = 0;  // the render pass that last drew it

  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() {
    if (surface) cairo_surface_destroy(surface);
  }
};

namespace {

// Appends the states the object's drawing depends on; false when some of it cannot be told
// (filters change their settings unannounced).
template <typename State>
bool collectStates(const DisplayObject& object, std::vector<State>& out, bool own) {
  if (!object.filters().empty() && !own) return false;
  if (own)
    out.push_back({&object, {}, {}, object.drawKey(), true});
  else
    out.push_back(
        {&object, object.matrix(), object.colorTransform(), object.drawKey(), object.visible()});
  if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
    for (const Ref<DisplayObject>& child : container->children())
      if (!collectStates(*child, out, false)) return false;
  return true;
}

bool sameLinearPart(const Matrix& m, const Matrix& n) {
  return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d;
}

}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

bool Renderer::drawCached(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                          const ColorTransform& color) const {
  std::vector<NodeState> states = std::exchange(m_states, {});
  states.clear();
  if (!collectStates(object, states, true)) {
    m_pictures.erase(&object);
    m_states = std::move(states);
    return false;
  }
  std::unique_ptr<Picture>& slot = m_pictures[&object];
  if (!slot || slot->object.get() != &object) slot = std::make_unique<Picture>();
  Picture& picture = *slot;
  picture.pass = m_pass;
  if (!picture.surface || !sameLinearPart(picture.matrix, matrix) || picture.states != states) {
    Rectangle area = object.boundsUnder(matrix, true);
    // A pixel of room on each side for antialiasing.
    int x0 = static_cast<int>(std::floor(area.x)) - 1,
        y0 = static_cast<int>(std::floor(area.y)) - 1;
    int x1 = static_cast<int>(std::ceil(area.right())) + 1,
        y1 = static_cast<int>(std::ceil(area.bottom())) + 1;
    if (area.isEmpty() || int64_t(x1 - x0) * (y1 - y0) > kMaxPicturePixels) {
      m_pictures.erase(&object);
      m_states = std::move(states);
      return false;
    }
    if (picture.surface) cairo_surface_destroy(std::exchange(picture.surface, nullptr));
    picture.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    cairo_t* pcr = cairo_create(picture.surface);
    // The whole object goes into the picture, whatever part of the frame is being redrawn.
    const cairo_region_t* damage = std::exchange(m_damage, nullptr);
    drawOwn(pcr, object, matrix.concat(Matrix::translation(-x0, -y0)), {});
    m_damage = damage;
    cairo_destroy(pcr);
    cairo_surface_flush(picture.surface);
    picture.object = &object;
    picture.matrix = matrix;
    picture.x = x0;
    picture.y = y0;
    picture.states.swap(states);
  }
  m_states = std::move(states);

  const double dx = std::round(matrix.tx - picture.matrix.tx);
  const double dy = std::round(matrix.ty - picture.matrix.ty);
  cairo_surface_t* transformed =
      alphaOnly(color) ? nullptr : colorTransformedCopy(picture.surface, color);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, transformed ? transformed : picture.surface, picture.x + dx,
                           picture.y + dy);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  if (transformed || color.alphaMultiplier >= 1)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, color.alphaMultiplier);
  cairo_restore(cr);
  if (transformed) cairo_surface_destroy(transformed);
  return true;
}

void Renderer::drawObject(cairo_t* cr, const DisplayObject& object, const Matrix& parentMatrix,
                          const ColorTransform& parentColor) const {
  if (!object.visible()) return;
  // Redrawing damage: what lies wholly outside it is left as it is.
  if (m_damage && outside(*m_damage, object.m_paint.bounds)) return;
  ColorTransform color = parentColor.concat(object.colorTransform());
  if (invisible(color)) return;
  drawContent(cr, object, object.matrix().concat(parentMatrix), color);
}

void Renderer::drawContent(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                           const ColorTransform& color) const {
  // Nothing of an object under a transform that cannot be drawn would show; skip it (and its
  // children) so that the rest of the frame is drawn.
  if (!drawable(matrix)) return;
  if (!object.filters().empty())
    drawFiltered(cr, object, matrix, color);
  else if (!m_drawingStage || !object.cacheAsBitmap() || !drawCached(cr, object, matrix, color))
    drawOwn(cr, object, matrix, color);
}

void Renderer::drawOwn(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                       const ColorTransform& color) const {
  if (auto* bitmap = dynamic_cast<const Bitmap*>(&object)) {
    drawBitmap(cr, *bitmap, matrix, color, bitmap->smoothing() || m_forceSmoothing);
    return;
  }
  if (auto* shape = dynamic_cast<const Shape*>(&object)) {
    setMatrix(cr, matrix);
    shape->graphics().draw(cr, color);
    return;
  }
  if (auto* field = dynamic_cast<const TextField*>(&object)) {
    drawTextField(cr, *field, matrix, color);
    return;
  }
  if (auto* sprite = dynamic_cast<const Sprite*>(&object);
      sprite && !sprite->graphics().isEmpty()) {
    setMatrix(cr, matrix);
    sprite->graphics().draw(cr, color);
  }
  if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
    for (const Ref<DisplayObject>& child : container->children())
      drawObject(cr, *child, matrix, color);
  }
}

void Renderer::drawFiltered(cairo_t* cr, const DisplayObject& object, const Matrix& matrix,
                            const ColorTransform& color) const {
  // The device area the object and what its filters spread cover, within the clip.
  Rectangle area = object.boundsUnder(matrix, true);
  if (area.isEmpty()) return;
  for (const Ref<BitmapFilter>& filter : object.filters()) {
    Point m = filter->margin();
    area.inflate(m.x, m.y);
  }
  double cx0, cy0, cx1, cy1;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  cairo_restore(cr);
  // Room beyond the clip, so that a blur near the clip edge takes in what lies past it.
  Point spread;
  for (const Ref<BitmapFilter>& filter : object.filters()) spread = spread + filter->margin();
  Rectangle clip{cx0 - spread.x, cy0 - spread.y, cx1 - cx0 + 2 * spread.x,
                 cy1 - cy0 + 2 * spread.y};
  area = area.intersection(clip);
  int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
  int x1 = static_cast<int>(std::ceil(area.right())),
      y1 = static_cast<int>(std::ceil(area.bottom()));
  if (x1 <= x0 || y1 <= y0) return;

  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
  cairo_t* lcr = cairo_create(layer);
  // Everything inside may spread into the damage through the filters: nothing is left out.
  const cairo_region_t* damage = std::exchange(m_damage, nullptr);
  drawOwn(lcr, object, matrix.concat(Matrix::translation(-x0, -y0)), color);
  m_damage = damage;
  cairo_destroy(lcr);
  cairo_surface_flush(layer);
  for (const Ref<BitmapFilter>& filter : object.filters()) filter->apply(layer);

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer, x0, y0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(layer);
}

void Renderer::renderStage(const Stage& stage, BitmapData& frame, uint32_t backgroundColor,
                           const cairo_region_t* damage) const {
  cairo_t* cr = cairo_create(frame.surface());
  if (damage) {
    for (int i = 0, n = cairo_region_num_rectangles(damage); i < n; ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(damage, i, &r);
      cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr);
  }
  m_damage = damage;
  cairo_set_source_rgb(cr, ((backgroundColor >> 16) & 0xFF) / 255.0,
                       ((backgroundColor >> 8) & 0xFF) / 255.0, (backgroundColor & 0xFF) / 255.0);
  cairo_paint(cr);
  ++m_pass;
  m_drawingStage = true;
  drawContent(cr, stage, stage.contentMatrix(), {});
  m_drawingStage = false;
  m_damage = nullptr;
  cairo_destroy(cr);
  cairo_surface_flush(frame.surface());
  std::erase_if(m_pictures, [&](const auto& entry) {
    const Picture& picture = *entry.second;
    return !picture.object.get() || m_pass - picture.pass > kPictureIdlePasses;
  });
}

void drawInto(BitmapData& target, const DisplayObject& source, const Matrix& matrix,
              const ColorTransform& colorTransform, const Rectangle* clip, bool smoothing) {
  cairo_surface_t* surface = target.surface();
  if (!surface) target.width();  // raises the disposed-buffer error
  cairo_t* cr = cairo_create(surface);
  if (clip) {
    cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
    cairo_clip(cr);
  }
  Renderer renderer;
  renderer.setForceSmoothing(smoothing);
  if (!invisible(colorTransform)) renderer.drawContent(cr, source, matrix, colorTransform);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

}  // namespace rt
