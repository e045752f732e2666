/*
 * Places an object in the display tree, measures it, hit-tests it and sends events along its
 * parents. Scale and rotation setters store their value and rebuild the matrix, while setMatrix
 * goes the other way and derives them. Geometry queries start from the virtual contentBounds and
 * carry it through the matrices of the parent chain. Setters that affect the drawing end in
 * invalidatePaint, which marks ancestors dirty and drops kept hit reaches, so a new one has to
 * call it too.
 */
#include "rt/display/DisplayObject.h"

#include <cmath>

#include "rt/core/ClassBuilder.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/DisplayRegistry.h"
#include "rt/display/ScopedObjects.h"
#include "rt/display/Stage.h"

namespace rt {

namespace {

// Cosine and sine of an angle in degrees, exact at multiples of 90 degrees.
std::pair<double, double> cosSin(double degrees) {
  double quarter = degrees / 90;
  if (quarter == std::floor(quarter)) {
    static constexpr double c[4] = {1, 0, -1, 0};
    static constexpr double s[4] = {0, 1, 0, -1};
    // fmod runs before the cast so that a large angle fits an int, and adding 4 makes negative
    // turns valid indexes: -90 degrees gives quarter -1, then index 3, cosine 0 and sine -1.
    int q = ((static_cast<int>(std::fmod(quarter, 4)) % 4) + 4) % 4;
    return {c[q], s[q]};
  }
  double r = degrees * M_PI / 180;
  return {std::cos(r), std::sin(r)};
}

// An angle in degrees brought into (-180, 180].
double normalizeDegrees(double d) {
  if (!std::isfinite(d)) return d;
  // fmod keeps the sign and leaves a value between -360 and 360, which one step corrects: 270
  // becomes -90, and -180 becomes 180.
  d = std::fmod(d, 360);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

uint64_t nextInstanceNumber() {
  static uint64_t n = 0;
  return ++n;
}

// The storage of the paths of the dispatches under way.
ScopedObjects::Stack& eventPaths() {
  static auto* paths = new ScopedObjects::Stack;  // lives until exit, like the display registry
  return *paths;
}

}  // namespace

DisplayObject::DisplayObject() : m_name("instance" + std::to_string(nextInstanceNumber())) {
  DisplayRegistry::add(this);
}

DisplayObject::~DisplayObject() {
  DisplayRegistry::remove(this);
}

void DisplayObject::setX(double v) {
  m_matrix.tx = v;
  invalidatePaint();
}
void DisplayObject::setY(double v) {
  m_matrix.ty = v;
  invalidatePaint();
}

void DisplayObject::setScaleX(double v) {
  m_scaleX = v;
  composeMatrix();
}

void DisplayObject::setScaleY(double v) {
  m_scaleY = v;
  composeMatrix();
}

void DisplayObject::setRotation(double degrees) {
  m_rotation = normalizeDegrees(degrees);
  composeMatrix();
}

void DisplayObject::composeMatrix() {
  auto [c, s] = cosSin(m_rotation);
  // Only a to d are rewritten, so the position in tx and ty survives. At 90 degrees with scaleX 2,
  // a is 0 and b is 2.
  m_matrix.a = c * m_scaleX;
  m_matrix.b = s * m_scaleX;
  m_matrix.c = -s * m_scaleY;
  m_matrix.d = c * m_scaleY;
  invalidatePaint();
}

void DisplayObject::setMatrix(const Matrix& m) {
  m_matrix = m;
  // Skew in m stays in m_matrix alone; the next scale or rotation setter rebuilds a to d without
  // it.
  m_scaleX = std::hypot(m.a, m.b);
  m_scaleY = std::hypot(m.c, m.d);
  if (m.a * m.d - m.b * m.c < 0) m_scaleY = -m_scaleY;  // a mirror shows as a negative y scale
  // A horizontal mirror (a -1, d 1) reads as scaleX 1, scaleY -1 and rotation 180, which compose
  // to the same matrix. A zero x axis has no direction, so its rotation is 0.
  m_rotation = (m.a == 0 && m.b == 0) ? 0 : normalizeDegrees(std::atan2(m.b, m.a) * 180 / M_PI);
  invalidatePaint();
}

void DisplayObject::setAlpha(double v) {
  m_colorTransform.alphaMultiplier = v;
  invalidatePaint();
}
void DisplayObject::setVisible(bool v) {
  m_visible = v;
  invalidatePaint();
}
void DisplayObject::setColorTransform(const ColorTransform& ct) {
  // This replaces the opacity as well, because alpha() reads the multiplier stored here.
  m_colorTransform = ct;
  invalidatePaint();
}
void DisplayObject::setFilters(std::vector<Ref<BitmapFilter>> filters) {
  std::erase(filters, nullptr);
  m_filters = std::move(filters);
  invalidatePaint();
}

void DisplayObject::invalidatePaint() {
  // The object's own flag does not end the walk: one that was already dirty when it got a new
  // parent still has to mark that parent.
  m_paintDirty = true;
  // A dirty ancestor has dirty ancestors up to the root already.
  for (DisplayObject* p = m_parent; p && !p->m_paintDirty; p = p->m_parent) p->m_paintDirty = true;
  // Likewise an invalid reach has invalid ancestors.
  for (DisplayObject* o = this; o && o->m_hitReachValid; o = o->m_parent)
    o->m_hitReachValid = false;
}

void DisplayObject::forgetPaint() {
  m_paint.shown = false;
  invalidatePaint();
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = m_matrix;
  for (const DisplayObject* p = m_parent; p; p = p->m_parent) m = m.concat(p->m_matrix);
  return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
  ColorTransform ct = m_colorTransform;
  for (const DisplayObject* p = m_parent; p; p = p->m_parent) ct = p->m_colorTransform.concat(ct);
  return ct;
}

DisplayObject* DisplayObject::root() const {
  const DisplayObject* r = this;
  while (r->m_parent) r = r->m_parent;
  return const_cast<DisplayObject*>(r);
}

void DisplayObject::setStage(Stage* stage) {
  m_stage = stage;
}

Rectangle DisplayObject::contentBounds(bool) const {
  return {};
}

bool DisplayObject::hitTestContent(const Point& local, bool) const {
  return contentBounds(true).containsPoint(local);
}

Rectangle DisplayObject::boundsUnder(const Matrix& toSpace, bool withStrokes) const {
  Rectangle own = contentBounds(withStrokes);
  return own.isEmpty() ? Rectangle{} : toSpace.transformRect(own);
}

bool DisplayObject::hitTestTree(const Point& local, bool shapeFlag) const {
  return hitTestContent(local, shapeFlag);
}

const HitBox& DisplayObject::measureHitReach() const {
  // The epoch is read before measuring, so a bounds change during the measurement makes the next
  // hitReach measure again.
  m_hitReachEpoch = sharedBoundsEpoch().value();
  m_hitReach = reachInOwnSpace().under(m_matrix);
  m_hitReachValid = true;
  return m_hitReach;
}

HitBox DisplayObject::reachInOwnSpace() const {
  return HitBox::of(contentBounds(true));
}

namespace {

// This object's coordinates to `space`'s (the root's when null).
Matrix matrixToSpace(const DisplayObject& o, const DisplayObject* space) {
  Matrix m = o.concatenatedMatrix();
  // The path goes up to the root and back down through the inverse of space's own transform, so
  // space need not be an ancestor.
  if (space) m = m.concat(space->concatenatedMatrix().inverted());
  return m;
}

Rectangle boundsIn(const DisplayObject& o, const DisplayObject* space, bool withStrokes) {
  Matrix m = matrixToSpace(o, space);
  Rectangle r = o.boundsUnder(m, withStrokes);
  if (r.isEmpty()) {
    // No content: an empty rectangle at the object's origin.
    Point p = m.transformPoint({0, 0});
    return {p.x, p.y, 0, 0};
  }
  return r;
}

}  // namespace

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
  return boundsIn(*this, space, true);
}
Rectangle DisplayObject::getRect(const DisplayObject* space) const {
  return boundsIn(*this, space, false);
}

double DisplayObject::width() const {
  return boundsUnder(m_matrix, true).width;
}
double DisplayObject::height() const {
  return boundsUnder(m_matrix, true).height;
}

void DisplayObject::setWidth(double v) {
  Rectangle local = boundsUnder({}, true);
  if (local.width <= 0) return;
  if (m_matrix.b == 0 && m_matrix.c == 0) {
    // The scale follows directly from the unscaled size, so this works even from scaleX 0, and a
    // mirror is kept: local width 50 at scaleX -1, set to 100, gives -2.
    setScaleX((m_scaleX < 0 ? -v : v) / local.width);
  } else {
    double current = width();
    // With rotation or skew the scale changes in proportion to the present width, so a width of 0
    // gives no ratio and nothing changes.
    if (current > 0) setScaleX(m_scaleX * v / current);
  }
}

void DisplayObject::setHeight(double v) {
  Rectangle local = boundsUnder({}, true);
  if (local.height <= 0) return;
  if (m_matrix.b == 0 && m_matrix.c == 0) {
    // As in setWidth, a negative scale keeps its sign: local height 40 at scaleY -1, set to 20,
    // gives -0.5.
    setScaleY((m_scaleY < 0 ? -v : v) / local.height);
  } else {
    double current = height();
    if (current > 0) setScaleY(m_scaleY * v / current);
  }
}

Point DisplayObject::localToGlobal(const Point& p) const {
  return concatenatedMatrix().transformPoint(p);
}
Point DisplayObject::globalToLocal(const Point& p) const {
  return concatenatedMatrix().inverted().transformPoint(p);
}

double DisplayObject::mouseX() const {
  return m_stage ? globalToLocal({m_stage->pointerX(), m_stage->pointerY()}).x : 0;
}
double DisplayObject::mouseY() const {
  return m_stage ? globalToLocal({m_stage->pointerX(), m_stage->pointerY()}).y : 0;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) {
    Rectangle b = getBounds(nullptr);
    // Edges count as inside: a box from 0 to 100 is hit at 100. The isEmpty test is needed because
    // boundsIn gives an object without content a zero-size box, whose origin would otherwise
    // match.
    return stageX >= b.x && stageX <= b.right() && stageY >= b.y && stageY <= b.bottom() &&
           !b.isEmpty();
  }
  return hitTestTree(globalToLocal({stageX, stageY}), true);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::dispatchEvent(Ref<Event> event) {
  if (!event) return true;
  // Listeners may drop the last other reference to this object, so one is held until the dispatch
  // ends.
  Ref<DisplayObject> self = rt::ref(this);
  // The ancestors, the parent first.
  ScopedObjects path(eventPaths());
  // The route is fixed before any listener runs, so a listener that moves objects in the tree does
  // not change which ancestors are visited.
  for (DisplayObject* p = parent(); p; p = p->parent()) path.push(*p);
  event->beginDispatch(this);
  event->setPhase(Event::Phase::Capturing);
  // The path is stored parent first, so capturing reads it backwards; with two ancestors i takes
  // 1, then 0.
  for (size_t i = path.size(); i-- > 0;) {
    path[i].invokeListeners(*event, true);
    if (event->propagationStopped()) return !event->isDefaultPrevented();
  }
  event->setPhase(Event::Phase::AtTarget);
  invokeListeners(*event, false);
  if (event->propagationStopped() || !event->bubbles()) return !event->isDefaultPrevented();
  event->setPhase(Event::Phase::Bubbling);
  for (size_t i = 0; i < path.size(); ++i) {
    path[i].invokeListeners(*event, false);
    if (event->propagationStopped()) break;
  }
  return !event->isDefaultPrevented();
}

bool DisplayObject::willTrigger(std::string_view type) const {
  // The phase is not considered, so true does not promise that a non-bubbling event reaches the
  // listener found.
  for (const DisplayObject* o = this; o; o = o->m_parent)
    if (o->hasEventListener(type)) return true;
  return false;
}

namespace {
// rotation, width and height are virtual, so calls through these member pointers reach a
// subclass's override.
const ClassRegistration registration =
    describe<DisplayObject>()
        .base<EventDispatcher>()
        .kind(ClassKind::DisplayObject)
        .runtimeClass()
        .noFactory()
        .property("x", &DisplayObject::x, &DisplayObject::setX)
        .property("y", &DisplayObject::y, &DisplayObject::setY)
        .property("scaleX", &DisplayObject::scaleX, &DisplayObject::setScaleX)
        .property("scaleY", &DisplayObject::scaleY, &DisplayObject::setScaleY)
        .property("rotation", &DisplayObject::rotation, &DisplayObject::setRotation)
        .property("alpha", &DisplayObject::alpha, &DisplayObject::setAlpha)
        .property("visible", &DisplayObject::visible, &DisplayObject::setVisible)
        .property("width", &DisplayObject::width, &DisplayObject::setWidth)
        .property("height", &DisplayObject::height, &DisplayObject::setHeight)
        .property("name", &DisplayObject::name, &DisplayObject::setName);
}

}  // namespace rt
