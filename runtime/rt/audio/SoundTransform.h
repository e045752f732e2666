// The volume and pan of a playing sound or of the whole mixer.
#pragma once

namespace rt {

struct SoundTransform {
  double volume = 1;  // 0 silent, 1 full
  double pan = 0;     // -1 left, 0 centre, 1 right

  bool operator==(const SoundTransform&) const = default;
};

}  // namespace rt
