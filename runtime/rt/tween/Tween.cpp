#include "rt/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "rt/core/Class.h"
#include "rt/core/Error.h"
#include "rt/core/UncaughtError.h"
#include "rt/loop/Runtime.h"

namespace rt {

namespace {
// Seconds as milliseconds; a negative or undefined time counts as 0.
double toMs(double seconds) {
  return seconds > 0 ? seconds * 1000 : 0;
}
}  // namespace

// The running tweens and the enter-frame hook that steps them. The hook is installed only while
// tweens run. It carries a lease whose end (the hook removed, or its runtime destroyed) drops the
// tweens of that runtime, so a new runtime never inherits stale tweens.
class TweenSchedule {
 public:
  static TweenSchedule& instance() {
    static TweenSchedule* schedule = new TweenSchedule;  // lives until exit, like the class space
    return *schedule;
  }

  void add(Ref<Tween> tween) {
    m_tweens.push_back(std::move(tween));
    if (!m_hook) install();
  }

  // Takes the tween out of the running ones; it waits among the spares until nobody else holds
  // it, to be used again.
  void remove(const Tween& tween) {
    auto it = std::find_if(m_tweens.begin(), m_tweens.end(),
                           [&](const Ref<Tween>& t) { return t.get() == &tween; });
    if (it == m_tweens.end()) return;
    Ref<Tween> ended = std::move(*it);
    m_tweens.erase(it);
    if (m_spares.size() < kSpares) m_spares.push_back(std::move(ended));
    if (m_tweens.empty() && m_hook) {
      Runtime::TaskId hook = std::exchange(m_hook, 0);
      m_runtime->removeFrameHook(hook);
    }
  }

  // An ended tween that nobody holds, or a new one.
  Ref<Tween> spare() {
    auto it = std::find_if(m_spares.begin(), m_spares.end(),
                           [](const Ref<Tween>& t) { return t->refCount() == 1; });
    if (it == m_spares.end()) return Ref<Tween>::adopt(new Tween);
    Ref<Tween> tween = std::move(*it);
    m_spares.erase(it);
    return tween;
  }

  // The first running tween of `target`, other than `except`, that `pick` accepts.
  template <typename Pick>
  Tween* find(const Object& target, const Tween* except, Pick pick) const {
    for (const Ref<Tween>& t : m_tweens)
      if (t->target() == &target && t.get() != except && pick(*t)) return t.get();
    return nullptr;
  }

 private:
  struct Lease {
    Runtime::TaskId hook = 0;
    ~Lease() { instance().hookGone(hook); }
  };

  void install() {
    auto lease = std::make_shared<Lease>();
    m_runtime = &Runtime::current();
    m_hook =
        m_runtime->addFrameHook(Runtime::FramePhase::EnterFrame, [lease] { instance().stepAll(); });
    lease->hook = m_hook;
  }

  void hookGone(Runtime::TaskId hook) {
    if (hook != m_hook) return;  // removed by us after the last tween ended
    m_hook = 0;
    m_runtime = nullptr;
    std::vector<Ref<Tween>> dropped;
    dropped.swap(m_tweens);
  }

  void stepAll() {
    double now = static_cast<double>(m_runtime->now());
    // Tweens may end or start others while stepping: step a snapshot.
    std::vector<Ref<Tween>> snapshot = std::exchange(m_stepping, {});
    snapshot.assign(m_tweens.begin(), m_tweens.end());
    for (const Ref<Tween>& t : snapshot)
      if (t->running()) runGuarded([&] { t->step(now); });
    snapshot.clear();
    m_stepping = std::move(snapshot);
  }

  static constexpr size_t kSpares = 64;

  std::vector<Ref<Tween>> m_tweens;
  std::vector<Ref<Tween>> m_spares;
  std::vector<Ref<Tween>> m_stepping;  // the snapshot storage of the last step, kept for reuse
  Runtime::TaskId m_hook = 0;
  Runtime* m_runtime = nullptr;
};

void Tween::start(Object& target, double seconds, const TweenOptions& options) {
  const Class& type = target.rtClass();
  for (Property& p : m_properties) {
    if (p.m_set) continue;
    const Field* field = type.field(p.m_name);
    if (!field || !field->set) {
      m_properties.clear();
      throw ArgumentError("Tween: " + type.qualifiedName() + " has no writable field " + p.m_name);
    }
    p.m_get = [&target, field] { return field->get(target).toNumber(); };
    p.m_set = [&target, field](double v) { field->set(target, Value(v)); };
  }
  m_target = rt::ref(&target);
  m_startMs = static_cast<double>(Runtime::current().now()) + toMs(options.delay());
  m_durationMs = toMs(seconds);
  m_ease = options.ease() ? options.ease() : easing::cubicOut;
  m_onComplete = options.onComplete();
  m_started = false;
}

Ref<Tween> Tween::run(Ref<Tween> tween) {
  TweenSchedule& schedule = TweenSchedule::instance();
  Object& target = *tween->target();
  // Each tween that is left with nothing to move is killed; the search starts again after each,
  // as killing changes the running list.
  while (Tween* other = schedule.find(target, tween.get(),
                                      [&](Tween& t) { return t.release(tween->m_properties); }))
    other->kill();
  schedule.add(tween);
  return tween;
}

Ref<Tween> Tween::to(Object& target, double seconds, std::vector<Property> properties,
                     const TweenOptions& options) {
  Ref<Tween> tween = TweenSchedule::instance().spare();
  tween->m_properties = std::move(properties);
  tween->start(target, seconds, options);
  return run(std::move(tween));
}

Ref<Tween> Tween::to(Object& target, double seconds, const Property& property,
                     const TweenOptions& options) {
  Ref<Tween> tween = TweenSchedule::instance().spare();
  tween->m_properties.push_back(property);
  tween->start(target, seconds, options);
  return run(std::move(tween));
}

void Tween::killTweensOf(const Object& target) {
  const auto any = [](const Tween&) { return true; };
  while (Tween* t = TweenSchedule::instance().find(target, nullptr, any)) t->kill();
}

bool Tween::isTweening(const Object& target) {
  return TweenSchedule::instance().find(target, nullptr, [](const Tween&) { return true; });
}

void Tween::kill() {
  if (!running()) return;
  Ref<Tween> self = rt::ref(this);
  TweenSchedule::instance().remove(*this);
  finish();
}

bool Tween::release(const std::vector<Property>& taken) {
  std::erase_if(m_properties, [&](const Property& p) {
    return std::any_of(taken.begin(), taken.end(),
                       [&](const Property& t) { return t.m_name == p.m_name; });
  });
  return m_properties.empty();
}

void Tween::step(double now) {
  if (now < m_startMs) return;
  if (!m_started) {
    m_started = true;
    for (Property& p : m_properties) p.m_from = p.m_get();
  }
  double elapsed = now - m_startMs;
  if (elapsed < m_durationMs) {
    double k = m_ease(elapsed / m_durationMs);
    for (Property& p : m_properties) p.m_set(p.m_from + (p.m_to - p.m_from) * k);
    return;
  }
  for (Property& p : m_properties) p.m_set(p.m_to);
  Ref<Tween> self = rt::ref(this);
  Fn done = std::move(m_onComplete);
  TweenSchedule::instance().remove(*this);
  finish();
  done();
}

void Tween::finish() {
  m_properties.clear();  // field accessors refer to the target
  m_onComplete = nullptr;
  m_target = nullptr;
}

}  // namespace rt
