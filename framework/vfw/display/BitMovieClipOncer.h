// The bitmap clip kind kept in clip pools and played once: reset() stops it and hands it back to
// its pool.
#pragma once

#include <string>

#include "vfw/display/BitMovieClip.h"
#include "vfw/interfaces/IReset.h"

namespace common::pool {
class BMCPool;
}

namespace vfw::display {

class BitMovieClipOncer : public BitMovieClip, public interfaces::IReset {
 public:
  explicit BitMovieClipOncer(rt::Ref<struct_::FrameCollector> collector, unsigned fps = 0)
      : BitMovieClip(std::move(collector), fps) {}

  // Stops, then gives the clip back to its pool when it has one.
  void reset() override;
  // Forgets the pool, then disposes as a bitmap clip.
  void dispose() override;

  // The pool the clip belongs to, held weakly: the pool holds its idle clips.
  rt::Weak<common::pool::BMCPool> targetPool;
  // The name the clip was made from.
  std::string classname;
};

}  // namespace vfw::display
