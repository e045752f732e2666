// One event object that a sender sends again and again (a frame event, a timer's tick): each
// send takes the same object back, cleared, unless someone kept the last one, in which case the
// kept one stays as it was and a fresh one is made. Steady sending then allocates nothing.
#pragma once

#include <utility>

#include "rt/core/Event.h"

namespace rt {

template <typename E = Event>
class ReusedEvent {
 public:
  // The event to send next, made from `args` when it cannot be the last one again.
  template <typename... A>
  Ref<E> next(A&&... args) {
    if (m_event && m_event->refCount() == 1)
      m_event->clearDispatch();
    else
      m_event = make<E>(std::forward<A>(args)...);
    return m_event;
  }
  // After a send: lets go of the targets the event holds, or of the event when someone kept it
  // (it is theirs then, and holding it could tie its target to the sender).
  void done() {
    if (!m_event) return;
    if (m_event->refCount() == 1)
      m_event->clearDispatch();
    else
      m_event = nullptr;
  }

 private:
  Ref<E> m_event;
};

}  // namespace rt
