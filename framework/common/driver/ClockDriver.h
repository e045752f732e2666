// A clock counted in driver seconds: `timestamp` goes up by one on every SecondDriver second, and
// callbacks scheduled for a clock value run when the clock reaches it. The schedule holds its
// callbacks strongly; a value's table stays (even empty) until removeTimestamp.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "rt/core/Fn.h"
#include "vfw/driver/CallbackTable.h"
#include "vfw/utils/core/Singleton.h"

namespace common::driver {

class ClockDriver : public vfw::utils::core::Singleton {
 public:
  ClockDriver() = default;

  // The single instance, created and started on first request.
  static rt::Ref<ClockDriver> getInstance();
  static rt::Ref<ClockDriver> getIns() { return getInstance(); }
  // The instance's clock value as a signed 32-bit integer; creates the instance if needed.
  static int32_t timestamp();

  // The clock value (in whole seconds when it follows the real time).
  uint32_t getTimestamp() const { return _timestamp; }
  // Moves the clock without running anything.
  void setTimestamp(uint32_t value) { _timestamp = value; }

  // Registers the second callback with SecondDriver, which calls it at once: the clock reads 1.
  void startup();
  // Schedules `func` for clock value `timestamp`; an equal callback for that value is replaced.
  void regist(int32_t timestamp, rt::Fn func, bool once = true);
  // Removes that one entry; nothing happens when there is none.
  void remove(int32_t timestamp, const rt::Fn& func);
  // Removes the whole table of a clock value; nothing happens when there is none.
  void removeTimestamp(int32_t timestamp);
  // True when `func` is scheduled for `timestamp`.
  bool has(int32_t timestamp, const rt::Fn& func) const;

  void didConstruct() override;

 private:
  void secondHandler();

  uint32_t _timestamp = 0;
  // Shared so that a callback may remove its own value's table while that table runs.
  std::map<int32_t, std::shared_ptr<vfw::driver::CallbackTable>> _dic;
};

}  // namespace common::driver
