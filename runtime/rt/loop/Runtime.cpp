/*
 * Drives timed tasks, posted tasks, frame hooks and descriptor callbacks from one thread. A timed
 * item sits in two maps, m_due ordered by time and id for running and m_dueById for cancelling,
 * and it enters and leaves both together. The loops in run, advance and runUntil call runNextDue
 * for due items and runOnce for posted tasks and polling. A frame is itself a timed item that
 * schedules its successor. Callbacks are moved, copied or shared out of the containers before they
 * are called, so they may change those containers.
 */
#include "rt/loop/Runtime.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "rt/core/CycleCollector.h"
#include "rt/core/Date.h"
#include "rt/core/Error.h"
#include "rt/core/UncaughtError.h"

namespace rt {

namespace {
Runtime*& currentRuntime() {
  static Runtime* runtime = nullptr;
  return runtime;
}
}  // namespace

Runtime::Runtime(Clock clock) : m_clock(clock), m_realStart(realNow()) {
  m_spareDue.reserve(kSpareNodes);
  m_spareIds.reserve(kSpareNodes);
  // The runtime that was current is put back by the destructor, so nested runtimes must be
  // destroyed in reverse order of construction.
  m_previous = std::exchange(currentRuntime(), this);
  if (m_clock == Clock::Virtual) {
    // Dates follow the virtual clock from the real time at which the runtime started.
    const double epoch = Date::now();
    m_previousDateSource =
        Date::setTimeSource([this, epoch] { return epoch + static_cast<double>(m_now); });
  }
  scheduleFrame();
}

Runtime::~Runtime() {
  while (!m_services.empty()) m_services.pop_back();
  // What the run left in cycles of containers goes with it.
  CycleCollector::collect();
  // The installed time source captures this runtime, so it must not outlive it.
  if (m_clock == Clock::Virtual) Date::setTimeSource(std::move(m_previousDateSource));
  currentRuntime() = m_previous;
}

Runtime& Runtime::current() {
  if (!currentRuntime()) throw Error("No runtime is running");
  return *currentRuntime();
}

bool Runtime::exists() {
  return currentRuntime() != nullptr;
}

int64_t Runtime::realNow() const {
  using namespace std::chrono;
  // The steady clock never goes back, so setting the system's date does not disturb the schedule.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int32_t Runtime::getTimer() const {
  // Keeps the low 32 bits, so the reading wraps instead of saturating: 2147483648 ms reads as
  // -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(m_now + m_timerShift)));
}

Runtime::TaskId Runtime::schedule(int64_t delay, Task task) {
  TaskId id = m_nextId++;
  // The id doubles as the tie-breaker: ids only grow, so items due at the same time keep their
  // scheduling order.
  Due due{m_now + std::max<int64_t>(delay, 0), id};
  // The two spare lists grow and shrink together, so testing one is enough.
  if (m_spareDue.empty()) {
    m_due.emplace(due, std::make_pair(id, std::move(task)));
    m_dueById.emplace(id, due);
    return id;
  }
  DueMap::node_type node = std::move(m_spareDue.back());
  m_spareDue.pop_back();
  DueIds::node_type idNode = std::move(m_spareIds.back());
  m_spareIds.pop_back();
  // A key can be changed only while its node is outside the map; inserting the node then puts it
  // in its new place.
  node.key() = due;
  node.mapped() = {id, std::move(task)};
  idNode.key() = id;
  idNode.mapped() = due;
  m_due.insert(std::move(node));
  m_dueById.insert(std::move(idNode));
  return id;
}

void Runtime::recycle(DueMap::node_type due, DueIds::node_type id) {
  if (m_spareDue.size() >= kSpareNodes) return;
  m_spareDue.push_back(std::move(due));
  m_spareIds.push_back(std::move(id));
}

void Runtime::cancel(TaskId id) {
  // Ids start at 1 and an item leaves the maps before it runs, so cancelling 0, a finished task or
  // the running task does nothing.
  auto it = m_dueById.find(id);
  if (it == m_dueById.end()) return;
  DueMap::node_type due = m_due.extract(it->second);
  DueIds::node_type idNode = m_dueById.extract(it);
  // A kept node holds no task; the task goes last, as its captures may schedule or cancel.
  Task dropped = std::move(due.mapped().second);
  due.mapped().second = nullptr;
  recycle(std::move(due), std::move(idNode));
}

void Runtime::post(Task task) {
  m_posted.push_back(std::move(task));
}

void Runtime::setFrameRate(double fps) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(fps > 0) || !std::isfinite(fps)) throw ArgumentError("Frame rate must be positive");
  m_frameRate = fps;
  cancel(m_frameTask);
  // The new rate counts from now: set to 50 at 1000 ms, the next frame is due at 1020.
  m_nextFrame = static_cast<double>(m_now);
  scheduleFrame();
}

void Runtime::scheduleFrame() {
  // The exact time is kept as a fraction and only the due time is rounded up, so rounding does not
  // add up: at 30 fps frames fall at 34, 67 and 100 ms. The small subtraction keeps a sum a hair
  // above 100 from becoming 101.
  m_nextFrame += 1000.0 / m_frameRate;
  int64_t at = static_cast<int64_t>(std::ceil(m_nextFrame - 1e-9));
  m_frameTask = schedule(at - m_now, [this] { runFrame(); });
}

void Runtime::runFrame() {
  ++m_frames;
  // On the real clock a late frame does not make the following ones hurry.
  if (m_clock == Clock::Real && m_nextFrame < static_cast<double>(m_now))
    m_nextFrame = static_cast<double>(m_now);
  // Scheduled before the hooks run, so a hook that calls setFrameRate cancels this next frame and
  // replaces it, rather than leaving two.
  scheduleFrame();
  // Hooks may add or remove hooks; run over a snapshot of ids, skipping removed ones. The
  // snapshot's storage is the runtime's, taken for this frame (a nested frame makes its own).
  std::vector<TaskId> order = std::move(m_hookOrder);
  order.clear();
  for (const Hook& h : m_hooks) order.push_back(h.id);
  for (TaskId id : order) {
    auto it =
        std::find_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; });
    if (it == m_hooks.end()) continue;
    std::shared_ptr<const Task> fn = it->fn;  // the hook may remove itself while running
    runGuarded(*fn);
  }
  m_hookOrder = std::move(order);
  // Between frames nothing is half-built: the safe point for freeing cycles of containers.
  CycleCollector::collectIfDue();
}

Runtime::TaskId Runtime::addFrameHook(FramePhase phase, Task hook) {
  TaskId id = m_nextId++;
  // The upper bound places a hook after those already in its phase, so hooks of one phase run in
  // the order they were added.
  auto pos = std::upper_bound(m_hooks.begin(), m_hooks.end(), phase,
                              [](FramePhase p, const Hook& h) { return p < h.phase; });
  m_hooks.insert(pos, Hook{phase, id, std::make_shared<const Task>(std::move(hook))});
  return id;
}

void Runtime::removeFrameHook(TaskId id) {
  std::erase_if(m_hooks, [id](const Hook& h) { return h.id == id; });
}

Runtime::TaskId Runtime::watch(int fd, short events, std::function<void(short)> onReady) {
  TaskId id = m_nextId++;
  m_watches.emplace(id, Watch{fd, events, std::move(onReady)});
  return id;
}

void Runtime::updateWatch(TaskId id, short events) {
  auto it = m_watches.find(id);
  if (it != m_watches.end()) it->second.events = events;
}

void Runtime::unwatch(TaskId id) {
  m_watches.erase(id);
}

void Runtime::runPosted() {
  // Tasks posted while these run wait for the next turn, so a task that posts itself cannot
  // starve the loop.
  std::vector<Task> batch = std::move(m_posted);
  m_posted.clear();
  for (Task& t : batch) runGuarded(t);
}

void Runtime::pollDescriptors(int waitMs) {
  if (m_watches.empty()) return;
  std::vector<pollfd> fds;
  std::vector<TaskId> ids;
  for (const auto& [id, w] : m_watches) {
    fds.push_back(pollfd{w.fd, w.events, 0});
    ids.push_back(id);
  }
  int n = ::poll(fds.data(), fds.size(), waitMs);
  // A timeout and a failed call both end here; the watches stay for the next turn.
  if (n <= 0) return;
  for (size_t i = 0; i < fds.size(); ++i) {
    if (!fds[i].revents) continue;
    auto it = m_watches.find(ids[i]);
    if (it == m_watches.end()) continue;  // unwatched by an earlier callback
    // Copied, because the callback may unwatch itself and so destroy the stored function.
    auto onReady = it->second.onReady;
    runGuarded([&] { onReady(fds[i].revents); });
  }
}

void Runtime::runOnce(int waitMs) {
  runPosted();
  // Work posted by the first batch must not wait behind a sleeping poll.
  if (!m_posted.empty()) waitMs = 0;
  if (m_watches.empty()) {
    if (waitMs > 0 && m_clock == Clock::Real) ::poll(nullptr, 0, waitMs);
  } else {
    pollDescriptors(waitMs);
  }
  runPosted();
}

bool Runtime::runNextDue(int64_t limit) {
  if (m_due.empty()) return false;
  auto it = m_due.begin();
  if (it->first.time > limit) return false;
  // Time never steps back: an item due at 40 that runs when now is 50 sees 50. On the virtual
  // clock now moves up to the item's own time, so delays it schedules count from there.
  m_now = std::max(m_now, it->first.time);
  DueMap::node_type due = m_due.extract(it);
  DueIds::node_type id = m_dueById.extract(due.mapped().first);
  Task task = std::move(due.mapped().second);
  due.mapped().second = nullptr;
  // Recycled before the task runs, so a task that schedules its successor can reuse these nodes.
  recycle(std::move(due), std::move(id));
  runGuarded(task);
  return true;
}

void Runtime::advance(int64_t ms) {
  if (m_clock != Clock::Virtual) throw Error("advance() needs the virtual clock");
  // Fixed at the start, yet items scheduled on the way still run if they fall within it: from 0,
  // advance(100) runs a task that repeats every 40 ms at 40 and 80, then leaves now at 100.
  const int64_t target = m_now + std::max<int64_t>(ms, 0);
  runOnce(0);
  while (runNextDue(target)) runOnce(0);
  m_now = target;
  runOnce(0);
}

bool Runtime::runUntil(const std::function<bool()>& done, int64_t realTimeoutMs) {
  const int64_t deadline = realNow() + realTimeoutMs;
  while (!done()) {
    if (realNow() >= deadline) return false;
    if (m_clock == Clock::Real) {
      m_now = realNow() - m_realStart;
      while (runNextDue(m_now)) {
      }
    }
    // The short wait bounds how long a change in done() or the deadline can go unnoticed.
    runOnce(m_posted.empty() ? 5 : 0);
  }
  return true;
}

int Runtime::run() {
  if (m_clock != Clock::Real) throw Error("run() needs the real clock");
  m_quit = false;
  while (!m_quit) {
    m_now = realNow() - m_realStart;
    while (!m_quit && runNextDue(m_now)) m_now = std::max(m_now, realNow() - m_realStart);
    if (m_quit) break;
    // The wait lasts until the next due item, capped at a second: 20 ms ahead waits 20, 5000 ahead
    // waits 1000, overdue waits 0.
    int wait = -1;
    if (!m_due.empty())
      wait = static_cast<int>(std::clamp<int64_t>(m_due.begin()->first.time - m_now, 0, 1000));
    if (!m_posted.empty()) wait = 0;
    if (wait < 0) wait = 1000;
    runOnce(wait);
  }
  return m_exitCode;
}

// Only sets the flag, which run() tests between due items and between turns; a posted batch in
// progress still finishes.
void Runtime::quit(int code) {
  m_exitCode = code;
  m_quit = true;
}

}  // namespace rt
