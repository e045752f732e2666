// A large content download that a failed or killed pass left in the download folder, kept with
// the validator (ETag or Last-Modified) that the server sent with its bytes, in a file beside it,
// so that the next pass asks only for the rest (Range with If-Range: a server whose file changed
// answers with the whole new file). A download without a kept validator is not resumable and goes
// at the next start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace kelloader::center {

class PartialDownload {
 public:
  // The bytes of `download` to continue from and their validator; nothing when it has no kept
  // validator or already holds `declaredSize` bytes or more (when that is positive), in which
  // case both files are removed so the request starts over.
  struct Resume {
    uint64_t bytes;
    std::string validator;
  };
  static std::optional<Resume> resumable(const std::filesystem::path& download,
                                         uint64_t declaredSize);
  // Keeps `validator` as that of the bytes in `download` (replacing the kept one).
  static void keepValidator(const std::filesystem::path& download, const std::string& validator);
  // Whether `download` has a kept validator.
  static bool isKept(const std::filesystem::path& download);
  // Forgets the validator, so a kill from here on leaves `download` to the next start's clean-up.
  static void forgetValidator(const std::filesystem::path& download);
  // Removes the download and its validator.
  static void remove(const std::filesystem::path& download);
  // Removes everything in `folder` except resumable downloads and their validators.
  static void removeUnresumable(const std::filesystem::path& folder);
  // The downloads in `folder` that have a kept validator: read once when a pass starts, so that
  // the files without one (most of them) cost no look-ups in the folder.
  static std::set<std::filesystem::path> keptDownloads(const std::filesystem::path& folder);

 private:
  static std::filesystem::path validatorFileOf(const std::filesystem::path& download);
};

}  // namespace kelloader::center
