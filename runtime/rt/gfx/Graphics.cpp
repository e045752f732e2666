/*
 * Records vector drawing calls as groups of path elements, then replays them into cairo, measures
 * them or tests points against them. Shape calls feed Drawing::segment, which copies a segment
 * into the open group's fill path and into the current stroke. A fill change opens a new group, so
 * painting the groups in order, fill before lines, keeps the order of the calls. Calls that alter
 * the drawing end in changed(), which takes a new version stamp and moves the shared epochs on if
 * drawStamp or watchBounds asked for that since the last change.
 */
#include "rt/gfx/Graphics.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "rt/core/ChangeStamp.h"
#include "rt/core/ClassBuilder.h"
#include "rt/gfx/CairoMatrix.h"
#include "rt/gfx/PixelOps.h"

namespace rt {

namespace {

const ClassRegistration registration = describe<Graphics>().runtimeClass();

// One path element. Quadratic curves are kept as they were given, so that their bounds are exact.
struct PathOp {
  enum Kind { Move, Line, Quad, Curve, Close } kind;
  Point p1, p2, p3;  // Move/Line: p1; Quad: control p1, end p2; Curve: controls p1, p2, end p3
};
using Path = std::vector<PathOp>;

// A null bitmap marks a solid fill of rgb and alpha. With a bitmap those two go unused, and the
// remaining fields place and sample it.
struct FillStyle {
  uint32_t rgb = 0;
  double alpha = 1;
  Ref<BitmapData> bitmap;
  Matrix matrix;
  bool repeat = true;
  bool smooth = false;
};

struct LineStyle {
  double thickness = 0;
  uint32_t rgb = 0;
  double alpha = 1;
};

// The style is copied when the stroke begins, so a later lineStyle call leaves lines already
// recorded as they were.
struct Stroke {
  LineStyle line;
  Path path;
};

// The paths drawn between two fill changes: the fill's outline and the lines over it.
struct Group {
  std::optional<FillStyle> fill;
  Path fillPath;
  std::vector<Stroke> strokes;
};

// Extremes of one coordinate of a cubic Bézier, widened into [lo, hi].
void widenCubic(double a, double b, double c, double d, double& lo, double& hi) {
  auto at = [&](double t) {
    double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
  };
  auto consider = [&](double t) {
    if (t > 0 && t < 1) {
      double v = at(t);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  };
  // The derivative's roots: qa t^2 + qb t + qc = 0.
  double qa = -a + 3 * b - 3 * c + d, qb = 2 * (a - 2 * b + c), qc = b - a;
  // Without a t^2 term the derivative is linear with at most one root, and dividing by qa would
  // fail. For 0, 4, 4, 0: qa = 0, qb = -8, qc = 4, so t = 0.5, where the value 3 becomes the upper
  // bound.
  if (std::abs(qa) < 1e-12) {
    if (std::abs(qb) > 1e-12) consider(-qc / qb);
    return;
  }
  double disc = qb * qb - 4 * qa * qc;
  if (disc < 0) return;
  double r = std::sqrt(disc);
  consider((-qb + r) / (2 * qa));
  consider((-qb - r) / (2 * qa));
}

// Extremes of one coordinate of a quadratic Bézier, widened into [lo, hi].
void widenQuad(double a, double b, double c, double& lo, double& hi) {
  double denominator = a - 2 * b + c;
  if (denominator == 0) return;
  // The coordinate turns where its derivative is zero. For 0, 10, 0 that is t = -10 / -20 = 0.5
  // and v = 5, half as far out as the control point.
  double t = (a - b) / denominator;
  if (t <= 0 || t >= 1) return;
  double u = 1 - t, v = u * u * a + 2 * u * t * b + t * t * c;
  lo = std::min(lo, v);
  hi = std::max(hi, v);
}

// The exact bounds of the path's drawn segments (a lone move adds nothing).
Rectangle pathBounds(const Path& path) {
  bool any = false;
  double l = 0, t = 0, r = 0, b = 0;
  Point cur, start;
  auto add = [&](Point p) {
    if (!any) {
      l = r = p.x;
      t = b = p.y;
      any = true;
    }
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    t = std::min(t, p.y);
    b = std::max(b, p.y);
  };
  for (const PathOp& op : path) {
    switch (op.kind) {
      case PathOp::Move:
        cur = start = op.p1;
        break;
      case PathOp::Line:
        add(cur);
        add(op.p1);
        cur = op.p1;
        break;
      case PathOp::Quad:
        add(cur);
        add(op.p2);
        widenQuad(cur.x, op.p1.x, op.p2.x, l, r);
        widenQuad(cur.y, op.p1.y, op.p2.y, t, b);
        cur = op.p2;
        break;
      case PathOp::Curve:
        add(cur);
        add(op.p3);
        widenCubic(cur.x, op.p1.x, op.p2.x, op.p3.x, l, r);
        widenCubic(cur.y, op.p1.y, op.p2.y, op.p3.y, t, b);
        cur = op.p3;
        break;
      case PathOp::Close:
        cur = start;
        break;
    }
  }
  if (!any) return {};
  return {l, t, r - l, b - t};
}

// Like Rectangle::unite, but keeps a zero-width or zero-height side (a vertical line has bounds).
void include(std::optional<Rectangle>& into, const Rectangle& r, bool present) {
  // The caller says whether r counts, because pathBounds gives an all-zero rectangle for a path
  // without segments, and taking that in would stretch the bounds to the origin.
  if (!present) return;
  if (!into) {
    into = r;
    return;
  }
  double l = std::min(into->x, r.x), t = std::min(into->y, r.y);
  into = Rectangle{l, t, std::max(into->right(), r.right()) - l,
                   std::max(into->bottom(), r.bottom()) - t};
}

bool hasSegments(const Path& path) {
  return std::any_of(path.begin(), path.end(), [](const PathOp& op) {
    return op.kind != PathOp::Move && op.kind != PathOp::Close;
  });
}

// Replaces the context's current path. Cairo transforms points as they are added, so the context's
// transform must be in place before this call.
void buildPath(cairo_t* cr, const Path& path) {
  cairo_new_path(cr);
  for (const PathOp& op : path) {
    switch (op.kind) {
      case PathOp::Move:
        cairo_move_to(cr, op.p1.x, op.p1.y);
        break;
      case PathOp::Line:
        cairo_line_to(cr, op.p1.x, op.p1.y);
        break;
      case PathOp::Quad: {
        // Cairo draws cubics: the same curve has its controls two thirds of the way to p1.
        double x0, y0;
        // The element does not store its start, which is where the one before it ended. From 0
        // with control 3 and end 6, the cubic's controls land at 2 and 4.
        cairo_get_current_point(cr, &x0, &y0);
        cairo_curve_to(cr, x0 + 2.0 / 3 * (op.p1.x - x0), y0 + 2.0 / 3 * (op.p1.y - y0),
                       op.p2.x + 2.0 / 3 * (op.p1.x - op.p2.x),
                       op.p2.y + 2.0 / 3 * (op.p1.y - op.p2.y), op.p2.x, op.p2.y);
        break;
      }
      case PathOp::Curve:
        cairo_curve_to(cr, op.p1.x, op.p1.y, op.p2.x, op.p2.y, op.p3.x, op.p3.y);
        break;
      case PathOp::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

// Works in the 0 to 255 range, where the transform's offsets apply, and clamps before scaling to
// cairo's 0 to 1. Red 200 with a multiplier of 1.5 gives 300, which is clamped to 255 and passed
// as 1.0.
void setColor(cairo_t* cr, uint32_t rgb, double alpha, const ColorTransform& ct) {
  auto ch = [](double v) { return std::clamp(v, 0.0, 255.0) / 255.0; };
  cairo_set_source_rgba(
      cr, ch(((rgb >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset),
      ch(((rgb >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset),
      ch((rgb & 0xFF) * ct.blueMultiplier + ct.blueOffset),
      ch(std::clamp(alpha, 0.0, 1.0) * 255 * ct.alphaMultiplier + ct.alphaOffset));
}

// Round caps and joins reach no further than half the width from the path. getBounds depends on
// this when it inflates by half the thickness.
void applyLine(cairo_t* cr, const LineStyle& line) {
  cairo_set_line_width(cr, line.thickness);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

// A small context for hit tests, shared by every drawing.
// Whether the path is one axis-aligned rectangle (a move and four lines turning at right angles
// back to the start, as drawRect makes it) that holds the point well inside its edges. Cairo, which
// keeps coordinates in 1/256 pixel, answers such a point as inside the fill; points near an edge go
// to cairo.
bool wellInsideRectangle(const Path& path, double x, double y) {
  // The margin is four of cairo's 1/256 steps, so rounding cannot carry an edge past the point.
  // The limit stays clear of coordinates too large for cairo's fixed-point numbers.
  constexpr double kMargin = 1.0 / 64, kLimit = 1e6;
  if (path.size() != 5 || path[0].kind != PathOp::Move) return false;
  double l = path[0].p1.x, r = l, t = path[0].p1.y, b = t;
  bool lastAcross = false;
  for (size_t i = 1; i < 5; ++i) {
    const Point from = path[i - 1].p1, to = path[i].p1;
    // Each line goes either across or down, and turns from the one before.
    const bool across = from.y == to.y;
    // The two equalities agree for a slanted line (both false) and for one of no length (both
    // true), and either is refused.
    if (path[i].kind != PathOp::Line || across == (from.x == to.x) ||
        (i > 1 && across == lastAcross))
      return false;
    lastAcross = across;
    l = std::min(l, to.x);
    r = std::max(r, to.x);
    t = std::min(t, to.y);
    b = std::max(b, to.y);
  }
  if (path[4].p1.x != path[0].p1.x || path[4].p1.y != path[0].p1.y) return false;
  return l > -kLimit && r < kLimit && t > -kLimit && b < kLimit && x > l + kMargin &&
         x < r - kMargin && y > t + kMargin && y < b - kMargin;
}

// Kept until the program ends, with no transform, so tests run in local coordinates. One pixel is
// enough because cairo_in_fill and cairo_in_stroke ignore the surface size. The state is shared,
// so a user must set the path, fill rule and line width it needs before asking.
cairo_t* scratchContext() {
  struct Scratch {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch() {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  };
  static Scratch scratch;
  return scratch.cr;
}

}  // namespace

// The recorded groups and the recorder's state. Fill and lines share the pen, but each has its own
// flag for whether its path has a Move yet, since a new line style can start a stroke in the
// middle of a fill's outline.
struct Graphics::Drawing {
  std::vector<Group> groups{1};
  std::optional<LineStyle> line;
  bool lineChanged = true;  // the next stroked segment starts a new stroke
  Point pen;
  bool fillHasPoint = false;
  bool strokeHasPoint = false;

  Group& group() { return groups.back(); }

  // Reuses the last group if it has neither a fill nor elements, so a second endFill adds no empty
  // group. The pen stays put, and the next segment starts its path with a Move to it.
  void newGroup(std::optional<FillStyle> fill) {
    if (group().fill || !group().fillPath.empty() || !group().strokes.empty())
      groups.emplace_back();
    group().fill = std::move(fill);
    fillHasPoint = false;
    strokeHasPoint = false;
    lineChanged = true;
  }

  void moveTo(Point p) {
    pen = p;
    fillHasPoint = strokeHasPoint = false;
  }

  // Adds a segment ending at `end` to the fill and, with a line style, to the lines.
  void segment(const PathOp& op, Point end) {
    // The Move is written with the first segment, so moves that draw nothing leave no trace. After
    // moveTo(0, 0) and lineTo(10, 0) an open fill holds Move (0, 0), Line (10, 0).
    if (group().fill) {
      if (!fillHasPoint) group().fillPath.push_back({PathOp::Move, pen, {}, {}});
      group().fillPath.push_back(op);
      fillHasPoint = true;
    }
    if (line) {
      // A style change starts a new stroke at the pen, with its own copy of the style and no join
      // to the stroke before.
      if (lineChanged) {
        group().strokes.push_back({*line, {}});
        lineChanged = false;
        strokeHasPoint = false;
      }
      Path& path = group().strokes.back().path;
      if (!strokeHasPoint) path.push_back({PathOp::Move, pen, {}, {}});
      path.push_back(op);
      strokeHasPoint = true;
    }
    pen = end;
  }

  // Closes the outline of a closed shape, so that its line joins at the start.
  void closeShape(Point start) {
    // The fill path gets no Close: cairo closes sub-paths when it fills, and wellInsideRectangle
    // expects exactly a move and four lines.
    if (line && !group().strokes.empty())
      group().strokes.back().path.push_back({PathOp::Close, {}, {}, {}});
    moveTo(start);
  }
};

Graphics::Graphics() : m_drawing(std::make_unique<Drawing>()) {}
Graphics::~Graphics() = default;

void Graphics::clear() {
  m_drawing = std::make_unique<Drawing>();
  changed();
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
  m_drawing->newGroup(
      FillStyle{rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0), nullptr, {}, true, false});
  changed();
}

void Graphics::beginBitmapFill(Ref<BitmapData> bitmap, const Matrix& matrix, bool repeat,
                               bool smooth) {
  if (!bitmap) {
    endFill();
    return;
  }
  m_drawing->newGroup(FillStyle{0, 1, std::move(bitmap), matrix, repeat, smooth});
  changed();
}

void Graphics::endFill() {
  m_drawing->newGroup(std::nullopt);
  changed();
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha) {
  if (std::isnan(thickness))
    m_drawing->line.reset();
  else
    m_drawing->line =
        LineStyle{std::clamp(thickness, 0.0, 255.0), rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0)};
  m_drawing->lineChanged = true;
  changed();
}

void Graphics::moveTo(double x, double y) {
  m_drawing->moveTo({x, y});
  changed();
}

void Graphics::lineTo(double x, double y) {
  m_drawing->segment({PathOp::Line, {x, y}, {}, {}}, {x, y});
  changed();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
  m_drawing->segment({PathOp::Quad, {cx, cy}, {ax, ay}, {}}, {ax, ay});
  changed();
}

void Graphics::drawRect(double x, double y, double width, double height) {
  Drawing& d = *m_drawing;
  d.moveTo({x, y});
  d.segment({PathOp::Line, {x + width, y}, {}, {}}, {x + width, y});
  d.segment({PathOp::Line, {x + width, y + height}, {}, {}}, {x + width, y + height});
  d.segment({PathOp::Line, {x, y + height}, {}, {}}, {x, y + height});
  d.segment({PathOp::Line, {x, y}, {}, {}}, {x, y});
  d.closeShape({x, y});
  changed();
}

namespace {

// The kappa of a quarter ellipse drawn as one cubic Bézier.
constexpr double KAPPA = 0.5522847498307936;

}  // namespace

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
  // Must come before the clamps, which cannot bring a NaN into range.
  if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
  // Half the side is the largest radius that fits: width 20 with ellipseWidth 30 gives 10, not 15.
  // The absolute value keeps the upper limit from falling below the lower one, which std::clamp
  // does not allow.
  double rx = std::clamp(ellipseWidth / 2, 0.0, std::abs(width) / 2);
  double ry = std::clamp(ellipseHeight / 2, 0.0, std::abs(height) / 2);
  if (rx <= 0 || ry <= 0) {
    drawRect(x, y, width, height);
    return;
  }
  Drawing& d = *m_drawing;
  double r = x + width, b = y + height, kx = rx * KAPPA, ky = ry * KAPPA;
  auto line = [&](Point p) { d.segment({PathOp::Line, p, {}, {}}, p); };
  auto curve = [&](Point c1, Point c2, Point p) { d.segment({PathOp::Curve, c1, c2, p}, p); };
  d.moveTo({x + rx, y});
  line({r - rx, y});
  curve({r - rx + kx, y}, {r, y + ry - ky}, {r, y + ry});
  line({r, b - ry});
  curve({r, b - ry + ky}, {r - rx + kx, b}, {r - rx, b});
  line({x + rx, b});
  curve({x + rx - kx, b}, {x, b - ry + ky}, {x, b - ry});
  line({x, y + ry});
  curve({x, y + ry - ky}, {x + rx - kx, y}, {x + rx, y});
  d.closeShape({x + rx, y});
  changed();
}

void Graphics::drawCircle(double x, double y, double radius) {
  drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
  Drawing& d = *m_drawing;
  double rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry, kx = rx * KAPPA,
         ky = ry * KAPPA;
  auto curve = [&](Point c1, Point c2, Point p) { d.segment({PathOp::Curve, c1, c2, p}, p); };
  d.moveTo({cx + rx, cy});
  curve({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
  curve({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
  curve({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
  curve({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
  d.closeShape({cx + rx, cy});
  changed();
}

void Graphics::changed() {
  m_version = nextChangeStamp();
  // Each flag is cleared as its epoch moves on, so a run of changes marks the epoch once, until
  // drawStamp or watchBounds sets the flag again.
  if (m_watched) {
    m_watched = false;
    sharedContentEpoch().markChanged();
  }
  if (m_boundsWatched) {
    m_boundsWatched = false;
    sharedBoundsEpoch().markChanged();
  }
}

uint64_t Graphics::drawStamp() const {
  // Arms the content epoch for the next change. The bitmaps' versions are folded in below because
  // m_version follows calls on this object alone.
  m_watched = true;
  uint64_t stamp = m_version;
  for (const Group& g : m_drawing->groups)
    if (g.fill && g.fill->bitmap) stamp = std::max(stamp, g.fill->bitmap->version());
  return stamp;
}

// Moves, fill changes and line styles by themselves leave the drawing empty, since none of them
// adds a segment.
bool Graphics::isEmpty() const {
  return std::all_of(m_drawing->groups.begin(), m_drawing->groups.end(), [](const Group& g) {
    return !hasSegments(g.fillPath) &&
           std::none_of(g.strokes.begin(), g.strokes.end(),
                        [](const Stroke& s) { return hasSegments(s.path); });
  });
}

Rectangle Graphics::getRect() const {
  std::optional<Rectangle> r;
  for (const Group& g : m_drawing->groups) {
    include(r, pathBounds(g.fillPath), hasSegments(g.fillPath));
    for (const Stroke& s : g.strokes) include(r, pathBounds(s.path), hasSegments(s.path));
  }
  return r.value_or(Rectangle{});
}

Rectangle Graphics::getBounds() const {
  std::optional<Rectangle> r;
  for (const Group& g : m_drawing->groups) {
    include(r, pathBounds(g.fillPath), hasSegments(g.fillPath));
    for (const Stroke& s : g.strokes) {
      Rectangle b = pathBounds(s.path);
      b.inflate(s.line.thickness / 2, s.line.thickness / 2);
      include(r, b, hasSegments(s.path));
    }
  }
  return r.value_or(Rectangle{});
}

bool Graphics::hitTest(double x, double y, bool includeStrokes) const {
  cairo_t* cr = scratchContext();
  for (const Group& g : m_drawing->groups) {
    // Geometry alone decides here, so a fill with alpha 0 is hit like an opaque one.
    if (g.fill && hasSegments(g.fillPath)) {
      if (wellInsideRectangle(g.fillPath, x, y)) return true;
      buildPath(cr, g.fillPath);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      if (cairo_in_fill(cr, x, y)) return true;
    }
    if (!includeStrokes) continue;
    for (const Stroke& s : g.strokes) {
      buildPath(cr, s.path);
      applyLine(cr, s.line);
      // Lines thinner than one unit, hairlines among them, are tested as one unit wide, since a
      // width of 0 covers no point.
      if (s.line.thickness < 1) cairo_set_line_width(cr, 1);
      if (cairo_in_stroke(cr, x, y)) return true;
    }
  }
  cairo_new_path(cr);
  return false;
}

// Paints the groups in recorded order, with a group's lines over its fill. The source, fill rule
// and line settings stay changed on the context, so a caller that needs its own must save them.
void Graphics::draw(cairo_t* cr, const ColorTransform& ct) const {
  for (const Group& g : m_drawing->groups) {
    if (g.fill && hasSegments(g.fillPath)) {
      const FillStyle& f = *g.fill;
      if (!f.bitmap) {
        setColor(cr, f.rgb, f.alpha, ct);
      } else if (!f.bitmap->isDisposed()) {
        cairo_surface_t* source = std::as_const(*f.bitmap).surface();
        cairo_surface_t* transformed = ct.isIdentity() ? nullptr : colorTransformedCopy(source, ct);
        cairo_pattern_t* pattern =
            cairo_pattern_create_for_surface(transformed ? transformed : source);
        // A cairo pattern matrix leads from local space to pixels, the opposite of f.matrix, hence
        // the inverse. With a matrix that doubles sizes, local x 20 reads pixel column 10.
        cairo_matrix_t m = toCairoMatrix(f.matrix.inverted());
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_extend(pattern, f.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, f.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_set_source(cr, pattern);
        // The context now holds the pattern and the pattern holds its surface, so the references
        // taken here can go before the fill is painted.
        cairo_pattern_destroy(pattern);
        if (transformed) cairo_surface_destroy(transformed);
      } else {
        continue;
      }
      buildPath(cr, g.fillPath);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    }
    for (const Stroke& s : g.strokes) {
      if (!hasSegments(s.path)) continue;
      buildPath(cr, s.path);
      setColor(cr, s.line.rgb, s.line.alpha, ct);
      applyLine(cr, s.line);
      if (s.line.thickness == 0) {
        // A hairline is one device pixel wide whatever the scale.
        cairo_save(cr);
        // buildPath has already put the path into device space, so the identity affects the pen
        // width alone. Set before buildPath, it would move the line itself.
        cairo_identity_matrix(cr);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
      } else {
        cairo_stroke(cr);
      }
    }
  }
}

}  // namespace rt
