// The reset interface: an object that can return to its empty state.
#pragma once

namespace vfw::interfaces {

class IReset {
 public:
  virtual ~IReset() = default;
  // Returns the object to its empty state.
  virtual void reset() = 0;
};

}  // namespace vfw::interfaces
