// Idle one-shot bitmap clips by the name they were made from, handed out oldest first.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "rt/core/Object.h"
#include "vfw/display/BitMovieClipOncer.h"

namespace common::pool {

class BMCPool : public rt::Object {
 public:
  // The oldest idle clip of the name (made with FF::getBMCO when none is idle, at `fps`), after
  // its init(). A reused clip keeps its own rate.
  rt::Ref<vfw::display::BitMovieClipOncer> get(const std::string& classname, unsigned fps = 0);
  // Takes the clip off the display, stops it and adds it to the idle clips of its name (once).
  void drop(vfw::display::BitMovieClipOncer& bmco);

  std::map<std::string, std::deque<rt::Ref<vfw::display::BitMovieClipOncer>>, std::less<>> dic;
};

}  // namespace common::pool
