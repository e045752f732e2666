#include "rt/io/ReplacementFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "rt/io/IoFailure.h"

namespace rt {

namespace fs = std::filesystem;

ReplacementFile::ReplacementFile(const fs::path& target, std::string_view fixedSuffix)
    : m_target(target) {
  // The new file keeps the permissions of the one it replaces (a new temporary file is 0600).
  struct stat old {};
  mode_t mode = 0644;
  if (::stat(target.c_str(), &old) == 0) {
    if (S_ISDIR(old.st_mode))
      throw IoFailure::make("A folder is in the way", target, IoFailure::EXISTS);
    mode = old.st_mode & 07777;
  }
  const fs::path dir = target.parent_path();
  std::string name = (dir / ("." + target.filename().string() + ".tmp-")).string();
  name += fixedSuffix.empty() ? std::string_view("XXXXXX") : fixedSuffix;
  m_fd = open(name, fixedSuffix.empty());
  if (m_fd < 0 && errno == ENOENT && !dir.empty()) {
    // The folder is missing: create it and its parents, then try again.
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw IoFailure::fromErrno("Cannot create the folder", dir, ec.value());
    m_fd = open(name, fixedSuffix.empty());
  }
  if (m_fd < 0) throw IoFailure::fromErrno("Cannot write", target, errno);
  m_path = name;
  ::fchmod(m_fd, mode);
}

void ReplacementFile::setMode(mode_t mode) {
  if (::fchmod(m_fd, mode) != 0) throw IoFailure::fromErrno("Cannot write", m_target, errno);
}

int ReplacementFile::open(std::string& name, bool unique) {
  if (unique) {
    name.replace(name.size() - 6, 6, "XXXXXX");
    return ::mkostemp(name.data(), O_CLOEXEC);
  }
  return ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
}

ReplacementFile::~ReplacementFile() {
  if (m_fd >= 0) ::close(m_fd);
  if (!m_kept && !m_path.empty()) ::unlink(m_path.c_str());
}

void ReplacementFile::write(std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw IoFailure::fromErrno("Cannot write", m_target, errno);
    }
    done += static_cast<size_t>(n);
  }
}

void ReplacementFile::sync() {
  if (::fsync(m_fd) != 0) throw IoFailure::fromErrno("Cannot write", m_target, errno);
}

void ReplacementFile::close() {
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) throw IoFailure::fromErrno("Cannot write", m_target, errno);
}

void ReplacementFile::replaceTarget() {
  if (::rename(m_path.c_str(), m_target.c_str()) != 0)
    throw IoFailure::fromErrno("Cannot replace", m_target, errno);
  m_kept = true;
}

fs::path ReplacementFile::release() {
  m_kept = true;
  return m_path;
}

void syncDirectory(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace rt
