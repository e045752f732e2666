// Tweens: numeric properties of an object moved to target values over a number of seconds.
//
// A property is reached by name through the declared fields of the target's class, or through a
// getter and setter pair. A tween may wait for a delay first; its start values are read when it
// starts. Progress is computed from the runtime's clock (time since the start over the duration),
// on every enter-frame phase of the frame schedule, so on the virtual clock the values are exact
// and reproducible. The last step writes exactly the target values and then calls the completion
// callback. Starting a tween of a property of a target that another tween is moving takes that
// property away from the other tween (a tween left with nothing to move ends without its callback).
// A running tween holds its target and its callback; both are released when it ends or is killed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rt/core/Fn.h"
#include "rt/core/Object.h"
#include "rt/core/Ref.h"
#include "rt/tween/Easing.h"
#include "rt/tween/TweenOptions.h"

namespace rt {

class Tween : public Object {
 public:
  // One numeric property and the value it moves to.
  class Property {
   public:
    // A declared field of the target's class, by name.
    Property(std::string field, double to) : m_name(std::move(field)), m_to(to) {}
    // A property read and written through accessors; `name` identifies it for the overwrite rule.
    Property(std::string name, double to, std::function<double()> get,
             std::function<void(double)> set)
        : m_name(std::move(name)), m_to(to), m_get(std::move(get)), m_set(std::move(set)) {}

    const std::string& name() const { return m_name; }
    double to() const { return m_to; }

   private:
    friend class Tween;
    std::string m_name;
    double m_to;
    std::function<double()> m_get;
    std::function<void(double)> m_set;
    double m_from = 0;
  };

  // Starts moving `properties` of `target` to their values over `seconds`; returns the handle.
  // Throws ArgumentError for a field the target's class does not declare as writable.
  static Ref<Tween> to(Object& target, double seconds, std::vector<Property> properties,
                       const TweenOptions& options = {});
  // The same for one property. Tweens that ended and that nobody holds are used again, so a
  // steady flow of one-property tweens allocates nothing.
  static Ref<Tween> to(Object& target, double seconds, const Property& property,
                       const TweenOptions& options = {});
  // Stops every tween of `target`, without their callbacks.
  static void killTweensOf(const Object& target);
  // True while a tween of `target` runs (or waits for its delay).
  static bool isTweening(const Object& target);

  // Stops this tween where it is, without its callback.
  void kill();
  // True until the tween completes or is killed.
  bool running() const { return m_target.get() != nullptr; }
  // The target while running; null after.
  Object* target() const { return m_target.get(); }
  double duration() const { return m_durationMs / 1000; }

 private:
  friend class TweenSchedule;

  Tween() = default;

  // Sets the tween up to move its properties (already in place) of `target`; throws as `to` does.
  void start(Object& target, double seconds, const TweenOptions& options);
  // Starts the tween once it is set up, taking its properties away from the target's others.
  static Ref<Tween> run(Ref<Tween> tween);

  // Moves the properties to where they are at runtime time `now`; completes at the end.
  void step(double now);
  // Stops moving the named properties; true when nothing is left to move.
  bool release(const std::vector<Property>& taken);
  void finish();

  Ref<Object> m_target;
  std::vector<Property> m_properties;
  double m_startMs = 0;
  double m_durationMs = 0;
  easing::Curve m_ease = easing::cubicOut;
  Fn m_onComplete;
  bool m_started = false;
};

}  // namespace rt
