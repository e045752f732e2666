// Every live display object, in creation order, so that per-frame events reach objects that are
// not on the stage as well (a driver listening on an object of its own).
#pragma once

#include <string_view>
#include <vector>

#include "rt/core/Ref.h"

namespace rt {

class DisplayObject;

class DisplayRegistry {
 public:
  static void add(DisplayObject* object);
  static void remove(DisplayObject* object);
  // Strong references to the live objects that listen for the event type, in creation order.
  static std::vector<Ref<DisplayObject>> listeners(std::string_view type);
  // The same, appended to `out`.
  static void listeners(std::string_view type, std::vector<Ref<DisplayObject>>& out);
};

}  // namespace rt
