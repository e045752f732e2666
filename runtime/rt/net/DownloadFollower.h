// Follows a large download's file on a worker thread while the transfer writes it: the bytes
// written so far are read back (from the page cache) into the file's SHA-256, and their write-back
// to the disk is started, so that neither the digest nor the flush that makes the file durable
// waits until the transfer has ended. The transfer's thread only reports how far the file has
// grown; memory stays at one read buffer.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "rt/codec/Sha256.h"

namespace rt {

class DownloadFollower {
 public:
  // Follows `file` from byte `from` on, feeding `digest` (which holds the bytes before `from`);
  // without a digest it only starts the write-back.
  DownloadFollower(const std::filesystem::path& file, uint64_t from,
                   std::unique_ptr<Sha256> digest);
  ~DownloadFollower();
  DownloadFollower(const DownloadFollower&) = delete;
  DownloadFollower& operator=(const DownloadFollower&) = delete;

  // The file now holds `size` bytes.
  void grew(uint64_t size);
  // Waits until the first `size` bytes are followed; false when the file could not be read back.
  bool finish(uint64_t size);
  // The digest, after a successful finish.
  Sha256* digest() const { return m_digest.get(); }

 private:
  void follow();

  int m_fd;
  std::unique_ptr<Sha256> m_digest;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  uint64_t m_written;   // bytes the transfer has written
  uint64_t m_followed;  // bytes read back and handed to the disk
  uint64_t m_wokenAt;   // m_written when the follower was last woken
  bool m_failed = false;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace rt
