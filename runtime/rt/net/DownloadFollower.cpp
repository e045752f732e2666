#include "rt/net/DownloadFollower.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace rt {

namespace {
// The read-back buffer, how many new bytes wake the follower (waking it for every piece the
// transfer writes would take the transfer's thread off the processor as often), and how many
// bytes are handed to the disk at once.
constexpr size_t READ_SIZE = size_t(1) << 20;
constexpr uint64_t WAKE_SIZE = uint64_t(4) << 20;
constexpr uint64_t WRITE_BACK_SIZE = uint64_t(8) << 20;
}  // namespace

DownloadFollower::DownloadFollower(const std::filesystem::path& file, uint64_t from,
                                   std::unique_ptr<Sha256> digest)
    : m_fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC)),
      m_digest(std::move(digest)),
      m_written(from),
      m_followed(from),
      m_wokenAt(from) {
  m_failed = m_fd < 0 && m_digest;
  m_thread = std::thread([this] { follow(); });
}

DownloadFollower::~DownloadFollower() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_changed.notify_all();
  m_thread.join();
  if (m_fd >= 0) ::close(m_fd);
}

void DownloadFollower::grew(uint64_t size) {
  {
    std::lock_guard lock(m_mutex);
    m_written = size;
    if (size - m_wokenAt < WAKE_SIZE) return;
    m_wokenAt = size;
  }
  m_changed.notify_all();
}

bool DownloadFollower::finish(uint64_t size) {
  std::unique_lock lock(m_mutex);
  m_written = size;
  m_changed.notify_all();
  m_changed.wait(lock, [&] { return m_failed || m_followed >= size; });
  return !m_failed;
}

void DownloadFollower::follow() {
  std::vector<uint8_t> buffer(m_digest ? READ_SIZE : 0);
  uint64_t writeBackFrom = 0;
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_changed.wait(lock, [this] { return m_stopping || m_failed || m_written > m_followed; });
    if (m_stopping || m_failed) return;
    const uint64_t from = m_followed, to = m_written;
    lock.unlock();
    bool read = true;
    uint64_t at = from;
    while (m_digest && read && at < to) {
      const ssize_t n = ::pread(m_fd, buffer.data(), std::min<uint64_t>(READ_SIZE, to - at),
                                static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      read = n > 0;
      if (read) {
        m_digest->update(std::span(buffer.data(), static_cast<size_t>(n)));
        at += static_cast<uint64_t>(n);
      }
    }
    // The write-back of what is written starts now; the final flush then has little left.
    if (read && to - writeBackFrom >= WRITE_BACK_SIZE) {
      ::sync_file_range(m_fd, static_cast<off_t>(writeBackFrom),
                        static_cast<off_t>(to - writeBackFrom), SYNC_FILE_RANGE_WRITE);
      writeBackFrom = to;
    }
    lock.lock();
    if (read)
      m_followed = to;
    else
      m_failed = true;
    m_changed.notify_all();
  }
}

}  // namespace rt
