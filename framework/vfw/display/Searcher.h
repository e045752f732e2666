// Finds the nested display objects of a kind inside a container.
#pragma once

#include <vector>

#include "rt/core/Class.h"
#include "rt/core/ClassSpace.h"
#include "rt/display/DisplayObjectContainer.h"

namespace vfw::display {

class Searcher {
 public:
  // Every descendant of `container` that is a `searchType`, depth first over child indexes. A
  // match is not searched further; a child that does not match is searched when it is a container.
  static std::vector<rt::Ref<rt::DisplayObject>> searchChild(
      const rt::DisplayObjectContainer& container, const rt::Class& searchType);

  // The same search for a C++ type.
  template <typename T>
  static std::vector<rt::Ref<T>> searchChild(const rt::DisplayObjectContainer& container) {
    std::vector<rt::Ref<T>> found;
    for (const rt::Ref<rt::DisplayObject>& o : searchChild(container, rt::classOf<T>()))
      found.push_back(rt::ref(static_cast<T*>(o.get())));
    return found;
  }
};

}  // namespace vfw::display
