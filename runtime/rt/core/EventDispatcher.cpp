/*
 * Stores listeners by event type and calls them so that they may add or remove listeners, or
 * dispatch again, while a call is running. During a dispatch the entries vector keeps its size and
 * order: additions wait in a second list and removals only set a mark. When the outermost dispatch
 * of that type ends, settle applies both. The dispatching counter decides which path a change
 * takes.
 */
#include "rt/core/EventDispatcher.h"

#include <algorithm>

#include "rt/core/ClassBuilder.h"

namespace rt {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::insertSorted(std::vector<Listener>& entries, Listener l) {
  // Finds the first entry of lower priority, so equal priorities keep registration order: adding 5
  // to 10, 5, 0 puts it after the existing 5.
  auto pos = std::upper_bound(entries.begin(), entries.end(), l.priority,
                              [](int p, const Listener& e) { return p > e.priority; });
  entries.insert(pos, std::move(l));
}

void EventDispatcher::addEventListener(std::string_view type, Fn listener, bool useCapture,
                                       int priority, bool useWeakReference) {
  if (!listener) return;
  auto it = m_lists.find(type);
  if (it == m_lists.end()) it = m_lists.emplace(std::string(type), List{}).first;
  List& list = it->second;
  auto same = [&](const Listener& e) {
    return !e.removed && e.capture == useCapture && e.fn == listener;
  };
  // Waiting additions count as duplicates too, while entries marked removed do not, so a listener
  // can be removed and added again within one dispatch.
  if (std::any_of(list.entries.begin(), list.entries.end(), same) ||
      std::any_of(list.added.begin(), list.added.end(), same))
    return;
  Listener l{useWeakReference ? listener.weakened() : std::move(listener), priority, useCapture,
             useWeakReference};
  if (list.dispatching > 0)
    list.added.push_back(std::move(l));
  else
    insertSorted(list.entries, std::move(l));
}

void EventDispatcher::removeEventListener(std::string_view type, const Fn& listener,
                                          bool useCapture) {
  auto it = m_lists.find(type);
  if (it == m_lists.end()) return;
  List& list = it->second;
  auto matches = [&](const Listener& e) { return e.capture == useCapture && e.fn == listener; };
  // Waiting additions are not being iterated and can be erased at once; entries are only marked,
  // because invokeListeners may hold a reference into that vector.
  std::erase_if(list.added, matches);
  for (Listener& e : list.entries) {
    if (!e.removed && matches(e)) {
      e.removed = true;
      list.hasRemoved = true;
    }
  }
  // An emptied list stays, with its storage, for the next listener of the type.
  settle(list);
}

void EventDispatcher::settle(List& list) {
  if (list.dispatching > 0) return;
  if (list.hasRemoved) {
    std::erase_if(list.entries, [](const Listener& e) { return e.removed; });
    list.hasRemoved = false;
  }
  for (Listener& l : list.added) insertSorted(list.entries, std::move(l));
  list.added.clear();
}

void EventDispatcher::invokeListeners(Event& event, bool capture) {
  auto it = m_lists.find(event.type());
  if (it == m_lists.end()) return;
  List& list = it->second;
  Ref<EventDispatcher> self = rt::ref(this);  // a listener may drop the last reference to us
  const Value arg(rt::ref(&event));
  event.setCurrentTarget(this);
  ++list.dispatching;
  // A destructor does this so that the count is also restored when a listener throws. It is
  // declared after self, so it runs before that reference is released.
  struct Settle {
    EventDispatcher& d;
    List& l;
    ~Settle() {
      --l.dispatching;
      d.settle(l);
    }
  } settleOnExit{*this, list};
  const size_t count = list.entries.size();
  for (size_t i = 0; i < count; ++i) {
    Listener& e = list.entries[i];
    if (e.removed || e.capture != capture) continue;
    if (e.weak && !e.fn.alive()) {
      e.removed = list.hasRemoved = true;
      continue;
    }
    e.fn.callWithEvent(event, arg);
    if (event.immediatePropagationStopped()) break;
  }
}

bool EventDispatcher::dispatchEvent(Ref<Event> event) {
  event->beginDispatch(this);
  event->setPhase(Event::Phase::AtTarget);
  invokeListeners(*event, false);
  return !event->isDefaultPrevented();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  auto it = m_lists.find(type);
  if (it == m_lists.end()) return false;
  auto live = [](const Listener& e) { return !e.removed && e.fn.alive(); };
  return std::any_of(it->second.entries.begin(), it->second.entries.end(), live) ||
         !it->second.added.empty();
}

void EventDispatcher::removeAllListeners() {
  for (auto& [type, list] : m_lists) {
    list.added.clear();
    for (Listener& e : list.entries) e.removed = true;
    list.hasRemoved = true;
    settle(list);
  }
  // A list still dispatching must stay in the map, since invokeListeners holds a reference to it.
  std::erase_if(m_lists, [](const auto& e) { return e.second.dispatching == 0; });
}

namespace {
const ClassRegistration registration = describe<EventDispatcher>().runtimeClass();
}

}  // namespace rt
