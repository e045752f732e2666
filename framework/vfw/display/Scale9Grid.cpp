#include "vfw/display/Scale9Grid.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"

namespace vfw::display {

namespace {

// The source's edges on one axis: 0, the centre's start and end (rounded into the source), size.
std::array<int, 4> sourceEdges(double start, double end, int size) {
  int a = std::clamp(static_cast<int>(std::lround(start)), 0, size);
  int b = std::clamp(static_cast<int>(std::lround(end)), a, size);
  return {0, a, b, size};
}

// The target's edges on one axis of `size` pixels. The borders keep their size while they fit;
// below that they share the size in proportion and the centre has none.
std::array<int, 4> targetEdges(const std::array<int, 4>& src, int size) {
  int first = src[1], last = src[3] - src[2];
  if (size >= first + last) return {0, first, size - last, size};
  int split = static_cast<int>(std::lround(static_cast<double>(first) * size / (first + last)));
  return {0, split, split, size};
}

// The buffer side for a drawn extent: whole pixels, at least one.
int pixelsFor(double extent) {
  return std::max(1, static_cast<int>(std::lround(extent)));
}

}  // namespace

Scale9Grid::Scale9Grid(rt::Ref<rt::BitmapData> srcBmd, const rt::Rectangle& scale9Grid, bool smooth)
    : _srcBmd(std::move(srcBmd)), _scale9Grid(scale9Grid), _smooth(smooth) {
  if (!_srcBmd) throw rt::ArgumentError("Scale9Grid需要源位图");
}

Scale9Grid::~Scale9Grid() = default;

void Scale9Grid::setSize(double w, double h) {
  auto valid = [](double v) { return v >= 0 && v <= rt::BITMAP_MAX_SIDE; };
  if (!valid(w) || !valid(h))
    throw rt::RangeError("Scale9Grid尺寸无效: " + rt::numberToString(w) + " x " +
                         rt::numberToString(h));
  if (w == m_width && h == m_height) return;
  m_width = w;
  m_height = h;
  redraw();
}

void Scale9Grid::setWidth(double v) {
  if (v != m_width) setSize(v, m_height);
}

void Scale9Grid::setHeight(double v) {
  if (v != m_height) setSize(m_width, v);
}

void Scale9Grid::dispose() {
  _srcBmd = nullptr;
  _scale9Grid = {};
  m_face = nullptr;
  graphics().clear();
}

void Scale9Grid::redraw() {
  graphics().clear();
  if (!_srcBmd || _srcBmd->isDisposed() || m_width == 0 || m_height == 0) {
    m_face = nullptr;
    return;
  }
  const int faceW = pixelsFor(m_width), faceH = pixelsFor(m_height);
  // The face depends only on its pixel size, so a change within the same whole pixels only
  // rescales the fill.
  if (!m_face || m_face->width() != faceW || m_face->height() != faceH) {
    Edges srcX = sourceEdges(_scale9Grid.left(), _scale9Grid.right(), _srcBmd->width());
    Edges srcY = sourceEdges(_scale9Grid.top(), _scale9Grid.bottom(), _srcBmd->height());
    m_face = rt::make<rt::BitmapData>(faceW, faceH, true, 0);
    composeFace(srcX, srcY, targetEdges(srcX, faceW), targetEdges(srcY, faceH));
  }
  rt::Matrix toDrawn{m_width / faceW, 0, 0, m_height / faceH, 0, 0};
  graphics().beginBitmapFill(m_face, toDrawn, false, _smooth);
  graphics().drawRect(0, 0, m_width, m_height);
  graphics().endFill();
}

void Scale9Grid::composeFace(const Edges& srcX, const Edges& srcY, const Edges& dstX,
                             const Edges& dstY) {
  cairo_t* cr = cairo_create(m_face->surface());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (int col = 0; col < 3; ++col) {
    const int sw = srcX[col + 1] - srcX[col], tw = dstX[col + 1] - dstX[col];
    if (sw <= 0 || tw <= 0) continue;
    for (int row = 0; row < 3; ++row) {
      const int sh = srcY[row + 1] - srcY[row], th = dstY[row + 1] - dstY[row];
      if (sh <= 0 || th <= 0) continue;
      // The cell's own pixels, their edges extended, so that filtering stays inside the cell.
      cairo_surface_t* cell =
          cairo_surface_create_for_rectangle(_srcBmd->surface(), srcX[col], srcY[row], sw, sh);
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(cell);
      cairo_matrix_t toCell;
      cairo_matrix_init_scale(&toCell, static_cast<double>(sw) / tw, static_cast<double>(sh) / th);
      cairo_matrix_translate(&toCell, -dstX[col], -dstY[row]);
      cairo_pattern_set_matrix(pattern, &toCell);
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(pattern, _smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
      cairo_set_source(cr, pattern);
      cairo_rectangle(cr, dstX[col], dstY[row], tw, th);
      cairo_fill(cr);
      cairo_pattern_destroy(pattern);
      cairo_surface_destroy(cell);
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(m_face->surface());
}

namespace {
const rt::ClassRegistration registration = rt::describe<Scale9Grid>().base<rt::Shape>().noFactory();
}

}  // namespace vfw::display
