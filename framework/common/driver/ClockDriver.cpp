/*
 * Counts SecondDriver passes and runs the callbacks filed under the value just reached.
 * Construction leads to startup, which hooks secondHandler into SecondDriver; the scheduling
 * methods only edit the map that secondHandler reads. A value is looked up only when counting
 * arrives at it, so setTimestamp(100) makes 101 the next value run and leaves entries under 100
 * waiting.
 */
#include "common/driver/ClockDriver.h"

#include "common/driver/SecondDriver.h"
#include "rt/core/ClassBuilder.h"

namespace common::driver {

rt::Ref<ClockDriver> ClockDriver::getInstance() {
  return Singleton::getInstanceOrCreate<ClockDriver>();
}

int32_t ClockDriver::timestamp() {
  return static_cast<int32_t>(getIns()->_timestamp);
}

void ClockDriver::didConstruct() {
  Singleton::didConstruct();
  startup();
}

void ClockDriver::startup() {
  SecondDriver::getIns()->regist(rt::Fn(this, &ClockDriver::secondHandler));
}

void ClockDriver::regist(int32_t timestamp, rt::Fn func, bool once) {
  auto& table = _dic[timestamp];
  if (!table) table = std::make_shared<vfw::driver::CallbackTable>();
  table->add(std::move(func), once);
}

void ClockDriver::remove(int32_t timestamp, const rt::Fn& func) {
  auto it = _dic.find(timestamp);
  if (it != _dic.end()) it->second->remove(func);
}

void ClockDriver::removeTimestamp(int32_t timestamp) {
  auto it = _dic.find(timestamp);
  if (it == _dic.end()) return;
  it->second->clear();  // entries of a table that is running are not called later in its pass
  _dic.erase(it);
}

bool ClockDriver::has(int32_t timestamp, const rt::Fn& func) const {
  auto it = _dic.find(timestamp);
  return it != _dic.end() && it->second->has(func);
}

void ClockDriver::secondHandler() {
  ++_timestamp;
  // Past 2147483647 the unsigned counter turns into a negative key, matching the signed values
  // regist takes.
  auto it = _dic.find(static_cast<int32_t>(_timestamp));
  if (it == _dic.end()) return;
  rt::Ref<ClockDriver> self = rt::ref(this);
  // A second owner of the table: removeTimestamp, called from a callback, erases the map's
  // reference while callAll is still running.
  std::shared_ptr<vfw::driver::CallbackTable> table = it->second;
  table->callAll();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<ClockDriver>().base<vfw::utils::core::Singleton>().property(
        "timestamp", &ClockDriver::getTimestamp, &ClockDriver::setTimestamp);
}

}  // namespace common::driver
