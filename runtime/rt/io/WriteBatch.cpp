#include "rt/io/WriteBatch.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "rt/io/IoFailure.h"
#include "rt/io/ReplacementFile.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
// The fixed suffix of a batch's temporary files: a rerun after a kill reuses them.
constexpr std::string_view BATCH_SUFFIX = "batch";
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
  const fs::path temporary = file.release();
  m_pending.push_back({temporary, target, syncFileInBackground(temporary)});
  m_targets.insert(target.string());
  m_temporaries.insert(temporary.string());
}

void WriteBatch::adopt(const fs::path& temporary, const fs::path& target) {
  // Files of one folder mostly come one after another: its folder was made for the last one.
  fs::path folder = target.parent_path();
  if (folder.native() != m_lastFolder.native()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      ::unlink(temporary.c_str());
      throw IoFailure::fromErrno("Cannot create the folder", folder, ec.value());
    }
    m_lastFolder = std::move(folder);
  }
  drop(target, temporary);
  m_pending.push_back({temporary, target, syncFileInBackground(temporary)});
  m_targets.insert(target.string());
  m_temporaries.insert(temporary.string());
}

bool WriteBatch::holds(const fs::path& file) const {
  return m_temporaries.contains(file.string());
}

void WriteBatch::drop(const fs::path& target, const fs::path& keep) {
  if (m_targets.erase(target.string()) == 0) return;
  std::erase_if(m_pending, [&](const Pending& p) {
    if (p.target != target) return false;
    m_temporaries.erase(p.temporary.string());
    if (p.temporary != keep) ::unlink(p.temporary.c_str());
    return true;
  });
}

void WriteBatch::syncContents() {
  for (Pending& p : m_pending) {
    if (const int err = p.synced.get()) {
      // The next commit tries this file again.
      p.synced = syncFileInBackground(p.temporary);
      throw IoFailure::fromErrno("Cannot write", p.target, err);
    }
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
    m_temporaries.erase(next->temporary.string());
  }
  std::vector<SyncTicket> folderSyncs;
  for (const std::string& folder : folders)
    folderSyncs.push_back(syncDirectoryInBackground(folder));
  for (const SyncTicket& synced : folderSyncs) synced.wait();
  if (err != 0) {
    const fs::path failed = next->target;
    m_pending.erase(m_pending.begin(), next);
    throw IoFailure::fromErrno("Cannot replace", failed, err);
  }
  m_pending.clear();
  m_lastFolder.clear();
}

void WriteBatch::discard() {
  for (const Pending& p : m_pending) ::unlink(p.temporary.c_str());
  m_pending.clear();
  m_lastFolder.clear();
  m_targets.clear();
  m_temporaries.clear();
}

}  // namespace rt
