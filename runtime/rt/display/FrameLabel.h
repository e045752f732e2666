// A named frame of an animated clip.
#pragma once

#include <string>

namespace rt {

struct FrameLabel {
  std::string name;
  int frame = 1;  // counted from 1
  bool operator==(const FrameLabel&) const = default;
};

}  // namespace rt
