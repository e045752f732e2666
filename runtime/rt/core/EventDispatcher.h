// Listener registry and dispatch. Listeners are kept per event type and called in priority order
// (higher first), then in registration order. A listener is identified by its function, its type
// and its capture flag: adding it again changes nothing. Listeners added during a dispatch are not
// called by that dispatch; a listener removed during a dispatch is not called later in it.
//
// The dispatcher itself only knows the target phase. Display objects override dispatchEvent to
// walk their parent chain, calling invokeListeners on each object for the capture and bubbling
// phases.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Event.h"
#include "rt/core/Fn.h"
#include "rt/core/Object.h"

namespace rt {

class EventDispatcher : public Object {
 public:
  EventDispatcher() = default;
  ~EventDispatcher() override;

  // useWeakReference holds a member listener's owner weakly: the listener goes when its owner does.
  // Both are virtual so that a subclass sees registrations made through a base reference.
  virtual void addEventListener(std::string_view type, Fn listener, bool useCapture = false,
                                int priority = 0, bool useWeakReference = false);
  virtual void removeEventListener(std::string_view type, const Fn& listener,
                                   bool useCapture = false);
  // Sends the event to this object's listeners (and, for display objects, along the tree).
  // Returns false when a listener prevented the default behaviour.
  virtual bool dispatchEvent(Ref<Event> event);
  bool hasEventListener(std::string_view type) const;
  // Whether a dispatch of the type would reach any listener on the event's path.
  virtual bool willTrigger(std::string_view type) const { return hasEventListener(type); }

  // Calls the listeners of the event's type registered for the given phase (capture listeners
  // for the capturing phase, the others for the target and bubbling phases).
  void invokeListeners(Event& event, bool capture);
  // Removes every listener (of every type).
  void removeAllListeners();

 private:
  struct Listener {
    Fn fn;
    int priority;
    bool capture;
    bool weak;
    bool removed = false;
  };
  struct List {
    std::vector<Listener> entries;
    std::vector<Listener> added;  // added during a dispatch, merged when it ends
    int dispatching = 0;
    bool hasRemoved = false;
  };
  static void insertSorted(std::vector<Listener>& entries, Listener l);
  void settle(List& list);

  std::map<std::string, List, std::less<>> m_lists;
};

}  // namespace rt
