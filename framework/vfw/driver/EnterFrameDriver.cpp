/*
 * Runs the registered callbacks once per frame through a hook on the runtime, after measuring the
 * milliseconds since the previous frame. Construction starts it, pause and resume remove and
 * restore the hook, and the callback table is kept throughout, so callbacks survive a pause.
 */
#include "vfw/driver/EnterFrameDriver.h"

#include "rt/core/ClassBuilder.h"
#include "vfw/VfwSetting.h"
#include "vfw/event/VeEvent.h"
#include "vfw/utils/broadcast/GlobalBroadcast.h"

namespace vfw::driver {

namespace {
uint32_t timerNow() {
  return static_cast<uint32_t>(rt::Runtime::current().getTimer());
}
}  // namespace

EnterFrameDriver::~EnterFrameDriver() {
  unsubscribe();
}

rt::Ref<EnterFrameDriver> EnterFrameDriver::getInstance() {
  return Singleton::getInstanceOrCreate<EnterFrameDriver>();
}

// Starts only once the registry has accepted the instance, so a refused second construction
// leaves no subscription behind.
void EnterFrameDriver::didConstruct() {
  Singleton::didConstruct();
  startup();
}

void EnterFrameDriver::startup() {
  subscribe();
  prevTime = timerNow();
}

void EnterFrameDriver::subscribe() {
  // A non-zero hook means already subscribed, so a repeated resume does not add a second one.
  if (m_hook) return;
  m_runtime = &rt::Runtime::current();
  m_hook = m_runtime->addFrameHook(rt::Runtime::FramePhase::Drivers, [this] { frameHandler(); });
}

void EnterFrameDriver::unsubscribe() {
  if (!m_hook) return;
  // The hook number belongs to the runtime that issued it, which may be gone or replaced by now.
  if (rt::Runtime::exists() && &rt::Runtime::current() == m_runtime)
    m_runtime->removeFrameHook(m_hook);
  m_hook = 0;
  m_runtime = nullptr;
}

void EnterFrameDriver::regist(rt::Fn func) {
  _dic.add(std::move(func));
}

void EnterFrameDriver::remove(const rt::Fn& func) {
  _dic.remove(func);
}

bool EnterFrameDriver::has(const rt::Fn& func) const {
  return _dic.has(func);
}

void EnterFrameDriver::pause() {
  unsubscribe();
}

void EnterFrameDriver::resume() {
  subscribe();
  // Reset before the immediate frame below, so the length of the pause is not measured as one long
  // frame.
  prevTime = timerNow();
  frameHandler();
}

void EnterFrameDriver::frameHandler() {
  rt::Ref<EnterFrameDriver> self = rt::ref(this);  // a callback may drop the registry's reference
  const uint32_t now = timerNow();
  // Unsigned subtraction stays right when the timer wraps: from 4294967290 to 5 is 11.
  frameSpaceTime = now - prevTime;
  if (static_cast<int64_t>(frameSpaceTime) > static_cast<int64_t>(VfwSetting::minCheatTime))
    utils::broadcast::GlobalBroadcast::dispatchEvent(
        rt::make<rt::Event>(event::VeEvent::GLOBAL_EVENT));
  _dic.callAll();
  // Uses the time taken at the start, so time spent in callbacks counts towards the next gap.
  prevTime = now;
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<EnterFrameDriver>().base<vfw::utils::core::Singleton>();
}

}  // namespace vfw::driver
