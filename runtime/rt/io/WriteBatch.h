// File replacements that become durable together, for writers of many files at once (a download
// pass) that would otherwise wait for the disk once or twice per file.
//
// A write through the batch puts the bytes in a temporary file beside the target (a hidden name
// that no content path takes) and starts flushing it to the disk in the background, without
// waiting. `commit` then waits until every pending file is durable, and only then renames each
// over its target and syncs the folders once each. The flushes run while the writer produces the
// next files, and share the journal's commits: only the last few are left for `commit` to wait for,
// and unlike a sync of the whole file system it never waits for other programs' writes.
// So a file appears under its real name only with its bytes already on the disk:
// - a kill at any moment leaves every target old or new, never half (the rename is atomic);
// - after a power loss a target is old or new too: a new file renamed before its bytes reached the
//   disk could come back empty under its real name (delayed allocation), which readers that go by
//   a file's existence would take for content; here it cannot;
// - state written after `commit` returns (with writeFileAtomically) only ever describes files that
//   are already durable under their names.
// Until the commit the targets keep their old content, so a reader of a target sees the new bytes
// only after it. Writing a target twice keeps the later bytes. Dropping the batch, or `discard`,
// removes the temporary files and leaves every target as it was; an interrupted run leaves them in
// place under the same names, and the next batch that writes those targets reuses them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "rt/io/BackgroundSync.h"

namespace rt {

class WriteBatch {
 public:
  WriteBatch() = default;
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
  // Removes the temporary files of the writes that were not committed.
  ~WriteBatch();

  // Writes `bytes` for `target` (creating missing parent folders); the target takes them at the
  // next commit. IOError when the temporary file cannot be written, with nothing left pending.
  void write(const std::filesystem::path& target, std::span<const uint8_t> bytes);
  // Takes a finished file (a download) as the next content of `target`: it is renamed over the
  // target at the next commit, so it must lie on the target's file system. Creates the target's
  // missing folders; IOError when they cannot be made, with nothing left pending.
  void adopt(const std::filesystem::path& temporary, const std::filesystem::path& target);
  // Whether `file` is the temporary file of a pending write.
  bool holds(const std::filesystem::path& file) const;
  // Makes every pending write durable, then renames each over its target and syncs their folders.
  // IOError when a rename fails; the writes not yet renamed stay pending.
  void commit();
  // Drops every pending write, leaving the targets as they were.
  void discard();
  // The number of targets with a pending write.
  size_t pending() const { return m_pending.size(); }

 private:
  struct Pending {
    std::filesystem::path temporary, target;
    SyncTicket synced;
  };
  // Waits until the bytes of every pending file are on the disk.
  void syncContents();
  // Forgets the pending write of `target`, removing its temporary file unless it is `keep`.
  void drop(const std::filesystem::path& target, const std::filesystem::path& keep);

  std::vector<Pending> m_pending;
  // The targets and the temporary files of the pending writes.
  std::unordered_set<std::string> m_targets, m_temporaries;
  // The folder the last adopted file's target lies in, made since the last commit.
  std::filesystem::path m_lastFolder;
};

}  // namespace rt
