// The asset factory: artwork made by class name. (This holds the vector-clip operation that the
// launcher needs; the factory's other operations join it with the bitmap-animation work.)
#pragma once

#include <map>
#include <string>

#include "rt/core/Class.h"
#include "rt/display/MovieClip.h"
#include "vfw/utils/core/Singleton.h"

namespace common::view {

class FF : public vfw::utils::core::Singleton {
 public:
  // Name -> class consulted before the class space, so the application can put its own class
  // behind a name.
  static inline std::map<std::string, const rt::Class*> hackMCApplication;

  // A new animated clip of the class under `name`, or null (with the trace line
  // "没有找到名为[<name>]的MovieClip") when there is no such class, its construction fails or it
  // is not an animated clip. `catchAsBitmap` keeps the clip's drawing cached as a bitmap.
  static rt::Ref<rt::MovieClip> getMC(const std::string& name, bool catchAsBitmap = false);
};

}  // namespace common::view
