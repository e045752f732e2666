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

void ShotWriter::write(const rt::BitmapData& frame, std::string path, Done done) {
  Job job{{}, frame.width(), frame.height(), frame.transparent(), std::move(path)};
  if (frame.transparent()) {
    job.pixels = frame.toImage().argb;
  } else {
    // An opaque frame's surface words are its pixels (the encoder skips their alpha bytes).
    cairo_surface_t* surface = frame.surface();
    cairo_surface_flush(surface);
    const auto* data = cairo_image_surface_get_data(surface);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    const size_t width = static_cast<size_t>(job.width);
    job.pixels = takeBuffer(width * job.height);
    for (int y = 0; y < job.height; ++y)
      std::memcpy(job.pixels.data() + y * width, data + y * stride, width * 4);
  }
  m_waiting.push_back(std::move(done));
  {
    std::lock_guard lock(m_mutex);
    m_pending.push_back(std::move(job));
  }
  m_queued.notify_one();
}

std::vector<uint32_t> ShotWriter::takeBuffer(size_t size) {
  std::vector<uint32_t> buffer;
  {
    std::lock_guard lock(m_mutex);
    if (!m_spare.empty()) {
      buffer = std::move(m_spare.back());
      m_spare.pop_back();
    }
  }
  buffer.resize(size);
  return buffer;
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
      rt::writePng(rt::PixelRows{job.pixels.data(), static_cast<size_t>(job.width), job.width,
                                 job.height, job.transparent},
                   job.path);
    } catch (const std::exception& e) {
      error = e.what();
      if (error.empty()) error = "unknown fault";
    }
    {
      std::lock_guard lock(m_mutex);
      m_results.push_back(std::move(error));
      // Two buffers cover a shot being copied while the one before is written.
      if (m_spare.size() < 2) m_spare.push_back(std::move(job.pixels));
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
