// What a file picker is asked for: a folder, one file, several files or a place to save, with a
// title, the folder to start in, a proposed name (saving) and type filters.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// A type filter: a label and the name patterns it lets through ("*.jpg;*.png" as given).
struct FileFilter {
  std::string label;
  std::string patterns;

  // The patterns one by one ("*.jpg", "*.png").
  std::vector<std::string> patternList() const;
  // Whether a file name matches one of the patterns (case-insensitive, "*" and "?" wildcards).
  bool matches(const std::string& fileName) const;
};

struct PickRequest {
  enum class Kind { Folder, File, Files, Save };
  Kind kind = Kind::File;
  std::string title;
  std::filesystem::path startFolder;
  // Saving: the name proposed inside the start folder.
  std::string proposedName;
  std::vector<FileFilter> filters;
};

// The chosen paths (one for every kind but Files), or nothing when the picker was cancelled.
using PickResult = std::optional<std::vector<std::filesystem::path>>;

}  // namespace rt
