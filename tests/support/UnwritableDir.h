// Folders in which writes fail, for tests of failed writes. A read-only folder is made with its
// permission bits when the test runs as an ordinary user; root ignores those bits, so as root the
// folder is a small tmpfs remounted read-only (skipped when mounting is not allowed). A full disk
// is imitated with the file-size limit (RLIMIT_FSIZE), which binds root too.
#pragma once

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

class ReadOnlyDir {
 public:
  // Makes `dir` (existing, holding what the test put there) read-only.
  explicit ReadOnlyDir(const std::filesystem::path& dir) : m_dir(dir) {
    if (::geteuid() != 0) {
      m_ready = ::chmod(dir.c_str(), 0555) == 0;
      m_how = "permission bits 0555";
      return;
    }
    m_how = "a tmpfs remounted read-only (running as root)";
    // A fresh tmpfs over the folder gets a copy of its content and is remounted read-only; the
    // folder's own content reappears when it is unmounted.
    std::filesystem::path saved = dir.string() + ".saved";
    std::error_code ec;
    std::filesystem::copy(dir, saved, std::filesystem::copy_options::recursive, ec);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0) {
      std::filesystem::remove_all(saved, ec);
      return;
    }
    m_mounted = true;
    std::filesystem::copy(saved, dir, std::filesystem::copy_options::recursive, ec);
    std::filesystem::remove_all(saved, ec);
    m_ready = ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyDir() {
    if (m_mounted)
      ::umount2(m_dir.c_str(), MNT_DETACH);
    else
      ::chmod(m_dir.c_str(), 0755);
  }
  ReadOnlyDir(const ReadOnlyDir&) = delete;
  ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

  // False when the folder could not be made read-only (the test should skip).
  bool ready() const { return m_ready; }
  const std::string& how() const { return m_how; }

 private:
  std::filesystem::path m_dir;
  std::string m_how;
  bool m_mounted = false;
  bool m_ready = false;
};

// While alive, a write that makes any file larger than `bytes` fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, m_old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    ::signal(SIGXFSZ, m_oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit m_old{};
  sighandler_t m_oldHandler;
};

}  // namespace testsupport
