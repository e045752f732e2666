/*
 * Turns frame gaps into per-second passes over a callback table. EnterFrameDriver calls
 * frameHandler, which adds the gap to secondCache and runs secondHandler for each second length it
 * can take out; pause and resume unhook and rehook that frame callback.
 */
#include "common/driver/SecondDriver.h"

#include <limits>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"
#include "vfw/driver/EnterFrameDriver.h"

namespace common::driver {

using vfw::driver::EnterFrameDriver;

rt::Ref<SecondDriver> SecondDriver::getInstance() {
  return Singleton::getInstanceOrCreate<SecondDriver>();
}

void SecondDriver::setSpeed(double speed) {
  // The catch-up loop needs a positive second length that fits the 32-bit accumulator.
  const double ms = 1000 * speed;
  // The negated form also refuses NaN, which fails both comparisons. A speed of 0.0015 gives 1.5
  // ms and is stored as 1.
  if (!(ms >= 1 && ms < static_cast<double>(std::numeric_limits<int32_t>::max()) + 1))
    throw rt::RangeError("SecondDriver.speed超出范围（一秒须为1到2147483647毫秒）：" +
                         rt::numberToString(speed));
  _speed = speed;
  _secondMs = static_cast<int32_t>(ms);
}

void SecondDriver::didConstruct() {
  Singleton::didConstruct();
  startup();
}

void SecondDriver::startup() {
  EnterFrameDriver::getIns()->regist(rt::Fn(this, &SecondDriver::frameHandler));
  secondCache = 0;
}

void SecondDriver::regist(rt::Fn func) {
  // Added before the first call, so a callback can already remove itself during it.
  _dic.add(func);
  func.call();
}

void SecondDriver::remove(const rt::Fn& func) {
  _dic.remove(func);
}

bool SecondDriver::has(const rt::Fn& func) const {
  return _dic.has(func);
}

void SecondDriver::pause() {
  EnterFrameDriver::getIns()->remove(rt::Fn(this, &SecondDriver::frameHandler));
}

void SecondDriver::resume() {
  // This pass runs even if counting was not paused, so ClockDriver gains a second with every
  // resume.
  secondHandler();
  secondCache = 0;
  EnterFrameDriver::getIns()->regist(rt::Fn(this, &SecondDriver::frameHandler));
}

void SecondDriver::frameHandler() {
  // Wrapping 32-bit sum: a clock that stepped back lowers the accumulator by the step.
  secondCache =
      static_cast<int32_t>(static_cast<uint32_t>(secondCache) + EnterFrameDriver::frameSpaceTime);
  // The test is strict: 2500 ms at a length of 1000 gives two passes and leaves 500, while exactly
  // 1000 waits for the next frame. The length is read again each turn, so a callback's setSpeed
  // affects the rest of the catch-up.
  while (secondCache > _secondMs) {
    secondCache -= _secondMs;
    secondHandler();
  }
}

void SecondDriver::secondHandler() {
  rt::Ref<SecondDriver> self = rt::ref(this);
  _dic.callAll();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<SecondDriver>().base<vfw::utils::core::Singleton>().field(
        "secondCache", &SecondDriver::secondCache);
}

}  // namespace common::driver
