/*
 * Keeps the ordered child list and ties each change of it to the parent links, the stage links,
 * the events and the change stamp. Adding runs through addChildAt and removing through detachAt;
 * both send events midway, so listeners can change the list or the child, and the code looks at
 * the list or the parent again afterwards. Additions announce the child once its parent is set,
 * removals while it is still in place. Each change of the list is followed by childrenChanged.
 * Bounds, reach and hit tests recurse through the same list, combining children with the
 * container's own content.
 */
#include "rt/display/DisplayObjectContainer.h"

#include <algorithm>

#include "rt/core/ChangeStamp.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/ReusedEvent.h"
#include "rt/display/ScopedObjects.h"
#include "rt/display/Stage.h"

namespace rt {

namespace {

// The events of adding and removing children, each sent again while nobody keeps it. They live
// until exit, like the display registry.
struct ChildEvents {
  ReusedEvent<> added, removed, addedToStage, removedFromStage;
};
ChildEvents& childEvents() {
  static auto* events = new ChildEvents;
  return *events;
}

// Sends the event of the type (bubbling or not) to the object.
void send(DisplayObject& object, ReusedEvent<>& event, const char* type, bool bubbles = false) {
  object.dispatchEvent(event.next(type, bubbles));
  event.done();
}

// The storage of the child lists that the broadcasts under way visit.
ScopedObjects::Stack& broadcastChildren() {
  static auto* children = new ScopedObjects::Stack;  // lives until exit, like the display registry
  return *children;
}

// Sends a non-bubbling event to the object and then to each of its descendants, parents first.
void broadcast(DisplayObject& object, ReusedEvent<>& event, const char* type) {
  // A listener may drop the last other reference, and the object is still needed for listing its
  // children below.
  Ref<DisplayObject> keep = rt::ref(&object);
  send(object, event, type);
  if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object)) {
    // The children as they were before the first hears the event.
    ScopedObjects children(broadcastChildren());
    // A child that a listener adds during this loop is not visited through it, and one that is
    // removed still is.
    for (const Ref<DisplayObject>& child : container->children()) children.push(*child);
    for (size_t i = 0; i < children.size(); ++i) broadcast(children[i], event, type);
  }
}

}  // namespace

DisplayObjectContainer::DisplayObjectContainer() = default;

// Children can outlive the container through references held elsewhere, so their plain parent
// pointers must not be left dangling.
DisplayObjectContainer::~DisplayObjectContainer() {
  for (const Ref<DisplayObject>& child : m_children) child->setParent(nullptr);
}

// Walks from this container up to the root. A child found on that path would close a cycle, and
// walks along the parents would never end.
void DisplayObjectContainer::checkNewChild(const DisplayObject& child) const {
  for (const DisplayObject* p = this; p; p = p->parent())
    if (p == &child)
      throw ArgumentError("An object cannot be added to itself or to one of its descendants");
}

// The limit is inclusive: insertion passes numChildren(), access to an existing child
// numChildren() - 1. For an empty list the latter is -1, so every index is refused.
void DisplayObjectContainer::checkIndex(int index, int limit) const {
  if (index < 0 || index > limit)
    throw RangeError("The child index " + std::to_string(index) + " is out of range");
}

DisplayObject& DisplayObjectContainer::addChild(Ref<DisplayObject> child) {
  if (!child) throw ArgumentError("The child must not be null");
  // A child already here leaves its place first, so the top is one lower: with three children a
  // new one goes to index 3, a present one to index 2.
  int top = numChildren() - (child->parent() == this ? 1 : 0);
  return addChildAt(std::move(child), top);
}

DisplayObject& DisplayObjectContainer::addChildAt(Ref<DisplayObject> child, int index) {
  if (!child) throw ArgumentError("The child must not be null");
  // Checked, like the index below, before the child leaves its former parent, so that a refused
  // call changes nothing.
  checkNewChild(*child);
  // A child already in this container just changes its place; no added or removed events are sent.
  if (child->parent() == this) {
    checkIndex(index, numChildren() - 1);
    setChildIndex(*child, index);
    return *child;
  }
  checkIndex(index, numChildren());
  if (DisplayObjectContainer* former = child->parent()) {
    former->removeChild(*child);
    // Listeners to the removal may have shortened this list. An index of 3 with two children left
    // becomes 2.
    index = std::min(index, numChildren());
  }
  m_children.insert(m_children.begin() + index, child);
  childrenChanged();
  child->setParent(this);
  child->forgetPaint();
  send(*child, childEvents().added, Event::ADDED, true);
  // A listener to the added event may have moved the child on. The stage is set on the whole
  // subtree before the broadcast, so listeners find it there.
  if (Stage* s = stage(); s && child->parent() == this) {
    child->setStage(s);
    broadcast(*child, childEvents().addedToStage, Event::ADDED_TO_STAGE);
  }
  return *child;
}

void DisplayObjectContainer::childrenChanged() {
  m_childrenStamp = nextChangeStamp();
  invalidatePaint();
}

Ref<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject& child) {
  return removeChildAt(getChildIndex(child));
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  checkIndex(index, numChildren() - 1);
  return detachAt(index);
}

// Sends both events while the child is still in the list with its parent and stage set, and only
// then unlinks it.
Ref<DisplayObject> DisplayObjectContainer::detachAt(int index) {
  Ref<DisplayObject> child = m_children[index];
  // Keeps the container alive should a listener release it, as its members are used after the
  // events.
  Ref<DisplayObjectContainer> self = rt::ref(this);
  send(*child, childEvents().removed, Event::REMOVED, true);
  if (child->stage()) broadcast(*child, childEvents().removedFromStage, Event::REMOVED_FROM_STAGE);
  // A listener may have moved the child already.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  // The index may be stale by now, hence the search by identity. If the child is gone from the
  // list, its parent and stage belong to whoever moved it and stay as they are.
  if (it != m_children.end()) {
    m_children.erase(it);
    childrenChanged();
    child->setParent(nullptr);
    child->setStage(nullptr);
  }
  return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  // Returning before the index checks lets the default call succeed on an empty container.
  if (m_children.empty()) return;
  endIndex = std::min(endIndex, numChildren() - 1);
  checkIndex(beginIndex, numChildren() - 1);
  if (endIndex < beginIndex) throw RangeError("The end index is before the begin index");
  // Going downwards keeps the lower indices valid after each removal. Listeners may remove further
  // children, so the index is tested again each time.
  for (int i = endIndex; i >= beginIndex; --i)
    if (i < numChildren()) detachAt(i);
}

DisplayObject& DisplayObjectContainer::getChildAt(int index) const {
  checkIndex(index, numChildren() - 1);
  return *m_children[index];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject& child) const {
  for (size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i].get() == &child) return static_cast<int>(i);
  throw ArgumentError("The object is not a child of this container");
}

// The index is the final position, counted after the child is taken out: moving A to 2 in A B C D
// gives B C A D.
void DisplayObjectContainer::setChildIndex(DisplayObject& child, int index) {
  int from = getChildIndex(child);
  checkIndex(index, numChildren() - 1);
  if (from == index) return;
  Ref<DisplayObject> moved = m_children[from];
  m_children.erase(m_children.begin() + from);
  m_children.insert(m_children.begin() + index, moved);
  childrenChanged();
}

// Both lookups finish before the swap, so an object that is not a child raises the error with the
// order intact.
void DisplayObjectContainer::swapChildren(DisplayObject& a, DisplayObject& b) {
  std::swap(m_children[getChildIndex(a)], m_children[getChildIndex(b)]);
  childrenChanged();
}

void DisplayObjectContainer::reorderChildren(std::span<const size_t> order) {
  const size_t n = m_children.size();
  std::vector<bool> named(n);
  // The right length, every index in range and no repeats together prove a permutation. For A B C
  // the order 2 0 1 gives C A B, while 0 0 1 fails at the second 0.
  bool permutation = order.size() == n;
  for (size_t i = 0; permutation && i < n; ++i) {
    permutation = order[i] < n && !named[order[i]];
    if (permutation) named[order[i]] = true;
  }
  if (!permutation) throw ArgumentError("The new order must name every child once");
  std::vector<Ref<DisplayObject>> reordered;
  reordered.reserve(n);
  // Moving the references out is possible because the check above proved that no slot is read
  // twice.
  for (size_t from : order) reordered.push_back(std::move(m_children[from]));
  m_children = std::move(reordered);
  childrenChanged();
}

DisplayObject* DisplayObjectContainer::getChildByName(std::string_view name) const {
  for (const Ref<DisplayObject>& child : m_children)
    if (child->name() == name) return child.get();
  return nullptr;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  for (const DisplayObject* o = object; o; o = o->parent())
    if (o == this) return true;
  return false;
}

void DisplayObjectContainer::setStage(Stage* stage) {
  DisplayObject::setStage(stage);
  for (const Ref<DisplayObject>& child : m_children) child->setStage(stage);
}

// A child's own matrix applies first and toSpace second, which takes its content through this
// container's space to the wanted one.
Rectangle DisplayObjectContainer::boundsUnder(const Matrix& toSpace, bool withStrokes) const {
  Rectangle r = DisplayObject::boundsUnder(toSpace, withStrokes);
  for (const Ref<DisplayObject>& child : m_children)
    r = r.unite(child->boundsUnder(child->matrix().concat(toSpace), withStrokes));
  return r;
}

HitBox DisplayObjectContainer::reachInOwnSpace() const {
  HitBox reach = DisplayObject::reachInOwnSpace();
  for (const Ref<DisplayObject>& child : m_children) reach.unite(child->hitReach());
  return reach;
}

// Visits children from the top down and its own content last, as that lies beneath them. The
// inverse matrix takes the point into the child's space: for a child shifted by 10, x = 15 becomes
// 5.
bool DisplayObjectContainer::hitTestTree(const Point& local, bool shapeFlag) const {
  for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
    const DisplayObject& child = **it;
    if (child.visible() &&
        child.hitTestTree(child.matrix().inverted().transformPoint(local), shapeFlag))
      return true;
  }
  return hitTestContent(local, shapeFlag);
}

namespace {
const ClassRegistration registration =
    describe<DisplayObjectContainer>()
        .base<InteractiveObject>()
        .kind(ClassKind::Container)
        .runtimeClass()
        .property("numChildren", &DisplayObjectContainer::numChildren, nullptr)
        .property("mouseChildren", &DisplayObjectContainer::mouseChildren,
                  &DisplayObjectContainer::setMouseChildren);
}

}  // namespace rt
