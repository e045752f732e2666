// A display object with an ordered list of children, the first drawn first (at the bottom).
// The container owns its children; a child knows its parent by a plain pointer. Adding a child
// that has a parent moves it. Errors follow the runtime's rules: a child that is null, the
// container itself or one of its ancestors raises ArgumentError; an index out of range RangeError.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "rt/display/InteractiveObject.h"

namespace rt {

class DisplayObjectContainer : public InteractiveObject {
 public:
  DisplayObjectContainer();
  ~DisplayObjectContainer() override;

  int numChildren() const { return static_cast<int>(m_children.size()); }
  const std::vector<Ref<DisplayObject>>& children() const { return m_children; }

  // Adds the child on top (removing it from its former parent first); returns it.
  virtual DisplayObject& addChild(Ref<DisplayObject> child);
  // Adds the child at the index (0 to numChildren); returns it.
  virtual DisplayObject& addChildAt(Ref<DisplayObject> child, int index);
  // Removes a child of this container (ArgumentError otherwise); returns it.
  virtual Ref<DisplayObject> removeChild(DisplayObject& child);
  // Removes the child at the index; returns it.
  virtual Ref<DisplayObject> removeChildAt(int index);
  // Removes the children from beginIndex to endIndex inclusive (default: all).
  void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);
  DisplayObject& getChildAt(int index) const;
  // The index of a child of this container; ArgumentError for any other object.
  int getChildIndex(const DisplayObject& child) const;
  // Moves a child to the index.
  void setChildIndex(DisplayObject& child, int index);
  void swapChildren(DisplayObject& a, DisplayObject& b);
  // Puts every child in a new place in one pass: `order[i]` is the present index of the child that
  // goes to index i. Anything but a permutation of the indices is an ArgumentError (nothing moves).
  void reorderChildren(std::span<const size_t> order);
  // The first child with the name, or null.
  DisplayObject* getChildByName(std::string_view name) const;
  // True for the container itself and every descendant.
  bool contains(const DisplayObject* object) const;

  // Whether pointer input may target the children (otherwise the container takes it).
  bool mouseChildren() const { return m_mouseChildren; }
  void setMouseChildren(bool v) { m_mouseChildren = v; }
  bool tabChildren() const { return m_tabChildren; }
  void setTabChildren(bool v) { m_tabChildren = v; }

  // A change stamp that moves on whenever a child is added, removed or moved within the list.
  uint64_t childrenStamp() const { return m_childrenStamp; }
  uint64_t drawKey() const override { return m_childrenStamp; }

  DisplayObjectContainer* asContainer() override { return this; }
  Rectangle boundsUnder(const Matrix& toSpace, bool withStrokes) const override;
  bool hitTestTree(const Point& local, bool shapeFlag) const override;

 protected:
  void setStage(Stage* stage) override;
  HitBox reachInOwnSpace() const override;

 private:
  void checkNewChild(const DisplayObject& child) const;
  void checkIndex(int index, int limit) const;
  // Detaches the child at the index: removed events, stage left, parent cleared.
  Ref<DisplayObject> detachAt(int index);
  // Takes a new children stamp after the list changed and marks the container for repainting.
  void childrenChanged();

  std::vector<Ref<DisplayObject>> m_children;
  uint64_t m_childrenStamp = nextChangeStamp();
  bool m_mouseChildren = true;
  bool m_tabChildren = true;
};

}  // namespace rt
