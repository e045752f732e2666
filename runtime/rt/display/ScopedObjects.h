// Display objects held for the length of one walk (an event's path, the children a broadcast
// visits), kept on a stack that nested walks share: a walk pushes its objects above those of the
// walks under way, reads them by index (a nested walk may move the storage) and pops them when it
// ends. Walking then allocates nothing once the stack has grown to the deepest nesting.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "rt/display/DisplayObject.h"

namespace rt {

class ScopedObjects {
 public:
  using Stack = std::vector<Ref<DisplayObject>>;

  explicit ScopedObjects(Stack& stack) : m_stack(stack), m_base(stack.size()) {}
  ~ScopedObjects() {
    // One at a time: an object released here may start a walk of its own as it goes.
    while (m_stack.size() > m_base) {
      Ref<DisplayObject> last = std::move(m_stack.back());
      m_stack.pop_back();
    }
  }
  ScopedObjects(const ScopedObjects&) = delete;
  ScopedObjects& operator=(const ScopedObjects&) = delete;

  void push(DisplayObject& object) { m_stack.push_back(rt::ref(&object)); }
  size_t size() const { return m_stack.size() - m_base; }
  DisplayObject& operator[](size_t i) const { return *m_stack[m_base + i]; }

 private:
  Stack& m_stack;
  size_t m_base;
};

}  // namespace rt
