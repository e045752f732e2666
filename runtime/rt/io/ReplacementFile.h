// The temporary file that replaces a target file when it is renamed over it. It lives beside the
// target under a hidden name (".<name>.tmp-<suffix>") that no content path takes, gets the
// permissions of the file it replaces, and is removed when it is dropped before the rename, so a
// failure leaves the target as it was. Failures raise an IOError naming the target and the cause.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace rt {

class ReplacementFile {
 public:
  // Creates the folder of `target` when missing and opens a new temporary file beside it, under a
  // unique name or, with `fixedSuffix`, under the same name every time (emptied first).
  explicit ReplacementFile(const std::filesystem::path& target, std::string_view fixedSuffix = {});
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  // Closes the file and removes it unless it was renamed over the target or released.
  ~ReplacementFile();

  // Gives the file these permissions instead of those of the file it replaces.
  void setMode(mode_t mode);
  // Appends every byte.
  void write(std::span<const uint8_t> bytes);
  // Flushes the bytes and the file's size to the disk.
  void sync();
  // Closes the file, reporting a failed write-back.
  void close();
  // Renames the (closed) file over the target.
  void replaceTarget();
  // Leaves the closed file in place for a later rename; returns its path.
  std::filesystem::path release();
  // The temporary file's path.
  const std::filesystem::path& path() const { return m_path; }

 private:
  // Opens the temporary file `name` (whose last six characters a unique name replaces).
  static int open(std::string& name, bool unique);

  std::filesystem::path m_target;
  std::filesystem::path m_path;
  int m_fd = -1;
  bool m_kept = false;
};

// Makes the entries of `folder` (renames into it) durable; a file system that cannot sync folders
// is not an error.
void syncDirectory(const std::filesystem::path& folder);

}  // namespace rt
