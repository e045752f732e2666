// Driver seconds: the frame gaps measured by EnterFrameDriver are summed into an accumulator, and
// every registered per-second callback is called once for each whole driver second in it; a slow
// frame catches up several seconds at once. The length of a driver second follows `speed`.
#pragma once

#include <cstdint>

#include "rt/core/Fn.h"
#include "vfw/driver/CallbackTable.h"
#include "vfw/utils/core/Singleton.h"

namespace common::driver {

class SecondDriver : public vfw::utils::core::Singleton {
 public:
  // Milliseconds not yet turned into driver seconds; may go negative when the clock steps back.
  int32_t secondCache = 0;

  SecondDriver() = default;

  // The single instance, created and started on first request.
  static rt::Ref<SecondDriver> getInstance();
  static rt::Ref<SecondDriver> getIns() { return getInstance(); }

  // The length factor of a driver second (not a rate: 2 makes seconds twice as long), default 1.
  static double speed() { return _speed; }
  // Sets the factor and the second length to 1000 * speed ms, cut toward zero. A speed giving a
  // length below 1 ms or beyond the 32-bit range (or not a number) is a RangeError; nothing
  // changes.
  static void setSpeed(double speed);
  // The length of a driver second in milliseconds.
  static int32_t secondMs() { return _secondMs; }

  // Registers the frame callback with EnterFrameDriver and empties the accumulator.
  void startup();
  // Registers (or replaces) a callback without arguments, then calls it once at once.
  void regist(rt::Fn func);
  void remove(const rt::Fn& func);
  bool has(const rt::Fn& func) const;
  // Stops counting: the accumulator keeps its value.
  void pause();
  // Runs one second pass at once, empties the accumulator and starts counting again.
  void resume();

  void didConstruct() override;

 private:
  void frameHandler();
  void secondHandler();

  static inline double _speed = 1;
  static inline int32_t _secondMs = 1000;
  vfw::driver::CallbackTable _dic;
};

}  // namespace common::driver
