#include "kel-sign/KeyFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "rt/core/Error.h"

namespace kelsign {

namespace {
[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw rt::IOError("Cannot " + what + " " + path + ": " + std::strerror(errno));
}
}  // namespace

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("read", path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) fail("read", path);
  return bytes;
}

void writeAtomically(const std::string& path, std::span<const uint8_t> bytes, mode_t mode) {
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::string temp = path + ".tmp-" + std::to_string(getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) fail("create", temp);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == bytes.size() && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    std::remove(temp.c_str());
    errno = error;
    fail("write", path);
  }
}

void writeTextIfChanged(const std::string& path, const std::string& text, mode_t mode) {
  if (std::filesystem::exists(path)) {
    std::vector<uint8_t> old = readBytes(path);
    if (std::string(old.begin(), old.end()) == text) return;
  }
  writeAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                  mode);
}

}  // namespace kelsign
