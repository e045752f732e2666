// The manager of loaded modules: their root display objects.
#pragma once

#include "common/manager/BaseResourceManager.h"
#include "rt/display/DisplayObjectContainer.h"

namespace common::manager {

class SwfManager : public BaseResourceManager {
 public:
  // The data as a display container, or null.
  rt::Ref<rt::DisplayObjectContainer> getSWF(const std::string& id) const {
    return getData(id).as<rt::DisplayObjectContainer>();
  }
};

}  // namespace common::manager
