// The framework's one subscription to the runtime's per-frame event. Each frame pass measures the
// time since the previous pass, announces a gap longer than VfwSetting::minCheatTime on the
// broadcast channel ("globalEvent"), then calls every registered per-frame callback.
//
// The subscription is the runtime's drivers-phase frame hook, so the driver runs with or without a
// stage, and before the stage's enter-frame listeners of the same frame.
// Registrations hold their callbacks (and the objects that own them) until removed.
#pragma once

#include <cstdint>

#include "rt/core/Fn.h"
#include "rt/loop/Runtime.h"
#include "vfw/driver/CallbackTable.h"
#include "vfw/utils/core/Singleton.h"

namespace vfw::driver {

class EnterFrameDriver : public vfw::utils::core::Singleton {
 public:
  // Milliseconds between the previous frame pass and the current one (unsigned 32-bit), 0 before
  // the first pass; a clock that steps back gives a value near 2^32.
  static inline uint32_t frameSpaceTime = 0;
  // The runtime's millisecond counter at the previous frame pass.
  static inline uint32_t prevTime = 0;

  EnterFrameDriver() = default;
  ~EnterFrameDriver() override;

  // The single instance, created and started on first request.
  static rt::Ref<EnterFrameDriver> getInstance();
  static rt::Ref<EnterFrameDriver> getIns() { return getInstance(); }

  // Subscribes to the per-frame event and takes now as the previous pass time.
  void startup();
  // Registers a callback without arguments, replacing the entry of an equal one.
  void regist(rt::Fn func);
  void remove(const rt::Fn& func);
  bool has(const rt::Fn& func) const;
  // Drops the per-frame subscription; registrations stay.
  void pause();
  // Subscribes again, takes now as the previous pass time and runs one frame pass at once.
  void resume();

  void didConstruct() override;

 private:
  void subscribe();
  void unsubscribe();
  void frameHandler();

  CallbackTable _dic;
  rt::Runtime* m_runtime = nullptr;  // the runtime whose frame hook is m_hook
  rt::Runtime::TaskId m_hook = 0;
};

}  // namespace vfw::driver
