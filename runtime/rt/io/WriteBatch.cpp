#include "rt/io/WriteBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "rt/io/IoFailure.h"
#include "rt/io/ReplacementFile.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
// The fixed suffix of a batch's temporary files: a rerun after a kill reuses them.
constexpr std::string_view BATCH_SUFFIX = "batch";

bool syncFileSystemOf(const fs::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool done = ::syncfs(fd) == 0;
  ::close(fd);
  return done;
}

void syncFile(const fs::path& file, const fs::path& target) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    const int err = errno;
    if (fd >= 0) ::close(fd);
    throw IoFailure::fromErrno("Cannot write", target, err);
  }
  ::close(fd);
}
}  // namespace

WriteBatch::~WriteBatch() {
  discard();
}

void WriteBatch::write(const fs::path& target, std::span<const uint8_t> bytes) {
  ReplacementFile file(target, BATCH_SUFFIX);
  // A second write of a pending target reuses its temporary file; it must not stay half-written.
  drop(target, file.path());
  file.write(bytes);
  file.close();
  m_pending.push_back({file.release(), target});
  m_targets.insert(target.string());
}

void WriteBatch::adopt(const fs::path& temporary, const fs::path& target) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    ::unlink(temporary.c_str());
    throw IoFailure::fromErrno("Cannot create the folder", target.parent_path(), ec.value());
  }
  drop(target, temporary);
  m_pending.push_back({temporary, target});
  m_targets.insert(target.string());
}

bool WriteBatch::holds(const fs::path& file) const {
  return std::any_of(m_pending.begin(), m_pending.end(),
                     [&file](const Pending& p) { return p.temporary == file; });
}

void WriteBatch::drop(const fs::path& target, const fs::path& keep) {
  if (m_targets.erase(target.string()) == 0) return;
  std::erase_if(m_pending, [&](const Pending& p) {
    if (p.target != target) return false;
    if (p.temporary != keep) ::unlink(p.temporary.c_str());
    return true;
  });
}

void WriteBatch::syncContents() const {
  // One syncfs per file system, found from the folders (fewer than the files).
  std::map<std::string, dev_t> folderDevices;
  std::set<dev_t> synced, refused;
  for (const Pending& p : m_pending) {
    const std::string folder = p.target.parent_path().string();
    auto it = folderDevices.find(folder);
    if (it == folderDevices.end()) {
      struct stat st {};
      it =
          folderDevices.emplace(folder, ::stat(p.temporary.c_str(), &st) == 0 ? st.st_dev : dev_t{})
              .first;
    }
    const dev_t device = it->second;
    if (synced.contains(device)) continue;
    if (!refused.contains(device) && syncFileSystemOf(p.temporary)) {
      synced.insert(device);
      continue;
    }
    refused.insert(device);
    syncFile(p.temporary, p.target);
  }
}

void WriteBatch::commit() {
  if (m_pending.empty()) return;
  syncContents();
  std::set<std::string> folders;
  auto next = m_pending.begin();
  int err = 0;
  for (; next != m_pending.end(); ++next) {
    if (::rename(next->temporary.c_str(), next->target.c_str()) != 0) {
      err = errno;
      break;
    }
    folders.insert(next->target.parent_path().string());
    m_targets.erase(next->target.string());
  }
  for (const std::string& folder : folders) syncDirectory(folder);
  if (err != 0) {
    const fs::path failed = next->target;
    m_pending.erase(m_pending.begin(), next);
    throw IoFailure::fromErrno("Cannot replace", failed, err);
  }
  m_pending.clear();
}

void WriteBatch::discard() {
  for (const Pending& p : m_pending) ::unlink(p.temporary.c_str());
  m_pending.clear();
  m_targets.clear();
}

}  // namespace rt
