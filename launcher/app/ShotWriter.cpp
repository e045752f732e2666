#include "ShotWriter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>

#include "rt/screen/HeadlessScreen.h"

namespace kelloader::app {

ShotWriter::ShotWriter(rt::Runtime& runtime) : m_runtime(runtime) {
  m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (m_wakeFd < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
  m_watch = m_runtime.watch(m_wakeFd, POLLIN, [this](short) { deliver(); });
  m_worker = std::thread([this] { work(); });
}

ShotWriter::~ShotWriter() {
  finish();
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_queued.notify_all();
  m_worker.join();
  m_runtime.unwatch(m_watch);
  ::close(m_wakeFd);
}

void ShotWriter::write(rt::Image pixels, std::string path, Done done) {
  m_waiting.push_back(std::move(done));
  {
    std::lock_guard lock(m_mutex);
    m_pending.push_back({std::move(pixels), std::move(path)});
  }
  m_queued.notify_one();
}

void ShotWriter::whenIdle(std::function<void()> then) {
  if (m_waiting.empty()) return then();
  m_idleWaiters.push_back(std::move(then));
}

void ShotWriter::finish() {
  {
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [this] { return m_pending.empty() && !m_writing; });
  }
  deliver();
}

void ShotWriter::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(m_mutex);
      m_queued.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
      if (m_pending.empty()) return;
      job = std::move(m_pending.front());
      m_pending.pop_front();
      m_writing = true;
    }
    std::string error;
    try {
      rt::writePng(job.pixels, job.path);
    } catch (const std::exception& e) {
      error = e.what();
      if (error.empty()) error = "unknown fault";
    }
    {
      std::lock_guard lock(m_mutex);
      m_results.push_back(std::move(error));
      m_writing = false;
    }
    m_drained.notify_all();
    const uint64_t one = 1;
    // The counter only fails to grow at its maximum, when the loop has a wake-up due anyway.
    [[maybe_unused]] ssize_t n = ::write(m_wakeFd, &one, sizeof one);
  }
}

void ShotWriter::deliver() {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t n = ::read(m_wakeFd, &count, sizeof count);
  std::deque<std::string> results;
  {
    std::lock_guard lock(m_mutex);
    results.swap(m_results);
  }
  for (const std::string& error : results) {
    Done done = std::move(m_waiting.front());
    m_waiting.pop_front();
    done(error);
  }
  if (!m_waiting.empty()) return;
  std::deque<std::function<void()>> waiters;
  waiters.swap(m_idleWaiters);
  for (auto& then : waiters) then();
}

}  // namespace kelloader::app
