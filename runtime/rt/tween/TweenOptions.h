// How a tween runs, written as a chain:
// `TweenOptions().delay(1).ease(easing::linear).onComplete(fn)`. By default a tween starts at once,
// eases out cubically and calls nothing when it ends.
#pragma once

#include "rt/core/Fn.h"
#include "rt/tween/Easing.h"

namespace rt {

class TweenOptions {
 public:
  // Seconds to wait before the tween starts.
  TweenOptions& delay(double seconds) {
    m_delay = seconds;
    return *this;
  }
  TweenOptions& ease(easing::Curve curve) {
    m_ease = curve;
    return *this;
  }
  // Called after the last step has written the target values.
  TweenOptions& onComplete(Fn fn) {
    m_onComplete = std::move(fn);
    return *this;
  }

  double delay() const { return m_delay; }
  easing::Curve ease() const { return m_ease; }
  const Fn& onComplete() const { return m_onComplete; }

 private:
  double m_delay = 0;
  easing::Curve m_ease = easing::cubicOut;
  Fn m_onComplete;
};

}  // namespace rt
