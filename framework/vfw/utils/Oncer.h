// Requests merged within one frame: `runnable` answers yes once per name per frame, `firstRun`
// runs a function at once only the first time it is asked in a frame, and `lastRun` runs a
// function once at the next frame pass however often it was asked. The next EnterFrameDriver
// pass clears the sets and runs the queue.
#pragma once

#include <string>
#include <vector>

#include "rt/core/Fn.h"
#include "rt/core/Value.h"

namespace vfw::utils {

class Oncer {
 public:
  // True (and the name is recorded) the first time a name is asked in a frame, false after.
  static bool runnable(const std::string& name);
  // Calls `func` at once unless it already ran through firstRun in this frame.
  static void firstRun(const rt::Fn& func);
  // Queues `func` with `para` for the next frame pass unless it is queued already (the first
  // request's arguments stay).
  static void lastRun(const rt::Fn& func, std::vector<rt::Value> para = {});

 private:
  static void runnableEnterFrameHandler();
  static void firstRunEnterFrameHandler();
  static void lastRunEnterFrameHandler();
};

}  // namespace vfw::utils
