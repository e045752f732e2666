#include "rt/io/BackgroundSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace rt {

namespace fs = std::filesystem;

namespace {

// Enough flushes in flight for the journal to commit many of them at once; the workers only wait
// for the disk, so they take little processor time.
constexpr int WORKERS = 16;

int flush(const fs::path& path, bool folder) {
  const int fd =
      ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return folder ? 0 : errno;
  int err = 0;
  if (folder)
    ::fsync(fd);
  else if (::fdatasync(fd) != 0)
    err = errno;
  ::close(fd);
  return err;
}

class SyncWorkers {
 public:
  static SyncWorkers& instance() {
    static SyncWorkers workers;
    return workers;
  }

  SyncTicket start(fs::path path, bool folder) {
    std::packaged_task<int()> task(
        [path = std::move(path), folder] { return flush(path, folder); });
    SyncTicket ticket = task.get_future().share();
    bool wake = false;
    {
      std::lock_guard lock(m_mutex);
      if (m_threads.empty())
        for (int i = 0; i < WORKERS; ++i) m_threads.emplace_back([this] { work(); });
      m_queue.push_back(std::move(task));
      // A busy worker takes the flush when it is done and wakes more while the queue grows, so
      // the writer wakes one only when none is busy.
      wake = m_busy == 0;
    }
    if (wake) m_wake.notify_one();
    return ticket;
  }

  ~SyncWorkers() {
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads) t.join();
  }

 private:
  SyncWorkers() = default;

  // Runs flushes until the program ends, finishing those queued before.
  void work() {
    for (;;) {
      std::packaged_task<int()> task;
      bool more = false;
      {
        std::unique_lock lock(m_mutex);
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty()) return;
        task = std::move(m_queue.front());
        m_queue.pop_front();
        more = !m_queue.empty();
        ++m_busy;
      }
      if (more) m_wake.notify_one();
      task();
      std::lock_guard lock(m_mutex);
      --m_busy;
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::packaged_task<int()>> m_queue;
  std::vector<std::thread> m_threads;
  int m_busy = 0;
  bool m_stopping = false;
};

}  // namespace

SyncTicket syncFileInBackground(const fs::path& path) {
  return SyncWorkers::instance().start(path, false);
}

SyncTicket syncDirectoryInBackground(const fs::path& folder) {
  return SyncWorkers::instance().start(folder, true);
}

}  // namespace rt
