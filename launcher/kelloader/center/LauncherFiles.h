// The launcher's own files in the storage folder: its state files, the device's secret, the folder
// where downloads arrive before they take their names, and the temporary names of atomic writes.
// No content entry may name one of them (the launcher refuses such an entry and the publisher such
// a content file), so content can never overwrite the launcher's state or collide with a download
// in progress.
#pragma once

#include <string_view>

namespace kelloader::center {

inline constexpr std::string_view VERSION_FILE = "version.json";
inline constexpr std::string_view RECORD_FILE = "updateFiles.kel";
inline constexpr std::string_view DEVICE_SECRET = ".device-secret";
// Downloads are written here, under names of their own, until they are complete.
inline constexpr std::string_view DOWNLOAD_FOLDER = ".kel-downloads";

// True when the relative path `path` names one of the launcher's own files: a state file, the
// device secret (or its temporary file), anything in the download folder, or a temporary name of
// an atomic write (a part ".<name>.tmp-<suffix>").
inline bool isLauncherOwnPath(std::string_view path) {
  if (path == VERSION_FILE || path == RECORD_FILE || path.starts_with(DEVICE_SECRET)) return true;
  const std::string_view first = path.substr(0, path.find('/'));
  if (first == DOWNLOAD_FOLDER) return true;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.starts_with('.') && part.find(".tmp") != std::string_view::npos) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace kelloader::center
