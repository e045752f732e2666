// The runtime's event loop: one thread, one clock, and everything else arrives in turn.
//
// What runs when. The loop keeps a queue of due items ordered by time (timer ticks, frames,
// tween steps, anything scheduled with `schedule`), a queue of posted tasks (I/O completions and
// answers that must arrive asynchronously, run in posting order before anything later), and a
// set of watched file descriptors (sockets of HTTP transfers). Each turn it runs the posted tasks,
// polls the descriptors, then runs every due item whose time has come, in time order (items due
// at the same time run in scheduling order).
//
// Frames. Every 1000 / frameRate milliseconds a frame is due; a frame runs the frame hooks in the
// order of their phase: drivers, enter-frame, frame scripts, exit-frame, render, draw. The
// drivers phase belongs to the application's own frame drivers, so that what they step is seen
// stepped by the stage's enter-frame listeners of the same frame. The display layer attaches its
// passes here; a frame with no hooks costs nothing. After the hooks, a frame is the safe point at
// which the cycle collector runs when it is due.
//
// Errors. An error escaping a task, frame hook or descriptor callback is caught there, traced and
// reported as uncaught (rt/core/UncaughtError.h); the loop carries on with the next one.
//
// Two clocks. With the real clock (the application) `run` sleeps in poll() until the next due
// item or descriptor activity. With the virtual clock (tests) time moves only when a test calls
// `advance(ms)`: everything that falls due in that span runs in order, with no sleeping; real I/O
// still arrives, and `runUntil` waits (in real time, bounded by a watchdog) for a condition.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "rt/core/Object.h"

namespace rt {

class Runtime {
 public:
  enum class Clock { Real, Virtual };
  enum class FramePhase : uint8_t { Drivers, EnterFrame, FrameScripts, ExitFrame, Render, Draw };
  using Task = std::function<void()>;
  using TaskId = uint64_t;

  explicit Runtime(Clock clock = Clock::Virtual);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process; throws when none exists.
  static Runtime& current();
  static bool exists();

  Clock clock() const { return m_clock; }
  // Milliseconds since the runtime started, as the runtime's counter reads it (signed 32-bit).
  int32_t getTimer() const;
  // Milliseconds since start, unwrapped; the time that schedules are kept in.
  int64_t now() const { return m_now; }
  // Moves what getTimer reads (not the schedule), so that tests can make the counter step.
  void shiftTimerReading(int64_t ms) { m_timerShift += ms; }

  // Runs `task` at `now() + delay` (delay < 0 counts as 0). Returns an id for `cancel`.
  TaskId schedule(int64_t delay, Task task);
  void cancel(TaskId id);
  // Runs `task` on the next turn of the loop, after tasks posted before it.
  void post(Task task);

  // Frame schedule.
  double frameRate() const { return m_frameRate; }
  void setFrameRate(double fps);
  // Adds a hook run at every frame in its phase; returns an id for removeFrameHook.
  TaskId addFrameHook(FramePhase phase, Task hook);
  void removeFrameHook(TaskId id);
  // Number of frames run so far.
  uint64_t frameCount() const { return m_frames; }

  // Descriptors: `onReady(revents)` runs when poll() reports `events` (POLLIN, POLLOUT) on fd.
  TaskId watch(int fd, short events, std::function<void(short revents)> onReady);
  void updateWatch(TaskId id, short events);
  void unwatch(TaskId id);

  // Virtual clock: runs everything due within the next `ms` milliseconds, in time order.
  void advance(int64_t ms);
  // Runs posted tasks and I/O (and, on the real clock, due items) until `done()` is true or
  // `realTimeoutMs` of real time pass; false on timeout. Virtual time does not move.
  bool runUntil(const std::function<bool()>& done, int64_t realTimeoutMs = 10000);
  // Real clock: runs until quit() is called; returns the exit code given to quit().
  int run();
  void quit(int code = 0);
  bool quitting() const { return m_quit; }

  // Runs posted tasks and polls descriptors once, waiting at most `waitMs` (0: no wait).
  void runOnce(int waitMs = 0);

  // A service that lives as long as this runtime (the HTTP client, ...): made as T(*this) on first
  // use and destroyed, newest first, before anything else of the runtime goes.
  template <typename T>
  T& service() {
    for (auto& [type, ptr] : m_services)
      if (type == std::type_index(typeid(T))) return *static_cast<T*>(ptr.get());
    auto ptr = std::make_shared<T>(*this);
    T& result = *ptr;
    m_services.emplace_back(std::type_index(typeid(T)), std::move(ptr));
    return result;
  }

 private:
  struct Due {
    int64_t time;
    uint64_t seq;
    bool operator<(const Due& o) const { return time != o.time ? time < o.time : seq < o.seq; }
  };
  struct Watch {
    int fd;
    short events;
    std::function<void(short)> onReady;
  };
  struct Hook {
    FramePhase phase;
    TaskId id;
    std::shared_ptr<const Task> fn;  // shared, so that a frame can hold it while it runs
  };
  using DueMap = std::map<Due, std::pair<TaskId, Task>>;
  using DueIds = std::map<TaskId, Due>;
  static constexpr size_t kSpareNodes = 64;

  void runPosted();
  void pollDescriptors(int waitMs);
  // Runs the earliest due item if it is due by `limit`; false when none is.
  bool runNextDue(int64_t limit);
  void scheduleFrame();
  void runFrame();
  // Keeps the nodes of a due item that ran or was cancelled for the next `schedule`, so that the
  // steady traffic of frames and timer ticks does not allocate.
  void recycle(DueMap::node_type due, DueIds::node_type id);
  int64_t realNow() const;

  Clock m_clock;
  int64_t m_now = 0;
  int64_t m_timerShift = 0;
  int64_t m_realStart = 0;
  uint64_t m_nextId = 1;
  DueMap m_due;
  DueIds m_dueById;
  std::vector<DueMap::node_type> m_spareDue;
  std::vector<DueIds::node_type> m_spareIds;
  std::vector<Task> m_posted;
  std::map<TaskId, Watch> m_watches;
  std::vector<Hook> m_hooks;
  std::vector<TaskId> m_hookOrder;  // the running frame's snapshot of hook ids (kept for reuse)
  double m_frameRate = 30;
  double m_nextFrame = 0;
  TaskId m_frameTask = 0;
  uint64_t m_frames = 0;
  bool m_quit = false;
  int m_exitCode = 0;
  Runtime* m_previous = nullptr;
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_services;
  std::function<double()> m_previousDateSource;
};

}  // namespace rt
