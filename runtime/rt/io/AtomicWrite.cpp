#include "rt/io/AtomicWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "rt/io/IoFailure.h"

namespace rt {

namespace {
// Closes the descriptor and removes the temporary file unless the rename has happened.
struct TempFile {
  int fd = -1;
  std::string path;
  bool renamed = false;
  ~TempFile() {
    if (fd >= 0) ::close(fd);
    if (!renamed && !path.empty()) ::unlink(path.c_str());
  }
};

bool writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

void syncDirectory(const std::filesystem::path& dir) {
  // Makes the rename itself durable; a file system that cannot sync directories is not an error.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes) {
  const std::filesystem::path dir = target.parent_path();
  std::error_code ec;
  if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) {
    std::filesystem::create_directories(dir, ec);
    if (ec) throw IoFailure::fromErrno("Cannot create the folder", dir, ec.value());
  }
  if (std::filesystem::is_directory(target, ec)) throw IoFailure::make("A folder is in the way", target, IoFailure::EXISTS);

  TempFile temp;
  std::string pattern = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  temp.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (temp.fd < 0) throw IoFailure::fromErrno("Cannot write", target, errno);
  temp.path = pattern;

  // The new file keeps the permissions of the one it replaces (mkostemp made it 0600).
  struct stat old {};
  mode_t mode = 0644;
  if (::stat(target.c_str(), &old) == 0) mode = old.st_mode & 07777;
  ::fchmod(temp.fd, mode);

  if (!writeAll(temp.fd, bytes) || ::fsync(temp.fd) != 0) throw IoFailure::fromErrno("Cannot write", target, errno);
  int fd = temp.fd;
  temp.fd = -1;
  if (::close(fd) != 0) throw IoFailure::fromErrno("Cannot write", target, errno);
  if (::rename(temp.path.c_str(), target.c_str()) != 0) throw IoFailure::fromErrno("Cannot replace", target, errno);
  temp.renamed = true;
  syncDirectory(dir.empty() ? std::filesystem::path(".") : dir);
}

}  // namespace rt
