// The release interface: an object that can let go of everything it holds and detach itself.
#pragma once

namespace vfw::interfaces {

class IDispose {
 public:
  virtual ~IDispose() = default;
  // Releases everything the object holds and detaches it.
  virtual void dispose() = 0;
};

}  // namespace vfw::interfaces
