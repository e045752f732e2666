// A handle on a file or folder, named by a native path or by a URL.
//
// Two folders are the application's own: the application directory (the package, read-only),
// addressed as "app:/...", and the storage directory (writable), addressed as "app-storage:/...".
// Both are settable per run, and a URL-based handle follows the folder that is set when it is used.
// Other handles carry an absolute native path ("/home/..." or "file:///home/..."). Operations that
// fail raise an IOError naming the path and the cause; every write replaces files atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Object.h"
#include "rt/core/Ref.h"

namespace rt {

class WriteBatch;

class File : public Object {
 public:
  static constexpr std::string_view APP_SCHEME = "app:";
  static constexpr std::string_view STORAGE_SCHEME = "app-storage:";

  // A handle on "app:/...", "app-storage:/...", "file:///..." or an absolute native path.
  // ArgumentError for a relative path, another scheme or a malformed URL.
  explicit File(std::string_view pathOrUrl);

  // The package's folder ("app:/") and the storage folder ("app-storage:/").
  static Ref<File> applicationDirectory();
  static Ref<File> applicationStorageDirectory();
  // Native-path handles on the user's home folder and its desktop and documents folders.
  static Ref<File> userDirectory();
  static Ref<File> desktopDirectory();
  static Ref<File> documentsDirectory();

  // The native folders that "app:/" and "app-storage:/" stand for (absolute; made absolute if not).
  static void setApplicationDirectoryPath(const std::filesystem::path& path);
  static void setStorageDirectoryPath(const std::filesystem::path& path);
  static std::filesystem::path applicationDirectoryPath();
  static const std::filesystem::path& storageDirectoryPath();

  // The absolute native path.
  std::string nativePath() const { return path().string(); }
  std::filesystem::path path() const;
  // "app:/a/b", "app-storage:/a/b" or "file:///a/b", percent-encoded.
  std::string url() const;
  // The last part of the path ("" at a root).
  std::string name() const;
  // The text after the last "." of the name, without it ("" when there is none).
  std::string extension() const;
  // The containing folder as a native-path handle; null at the file system's root.
  Ref<File> parent() const;
  // The handle on `relative` resolved against this path ("." and ".." resolved, a leading "/"
  // making it absolute). Stays URL-based while it stays inside the application's folder.
  Ref<File> resolvePath(std::string_view relative) const;
  // The path of `other` relative to this folder, "" when `other` does not lie inside it.
  std::string getRelativePath(const File& other) const;
  // Whether the handle is on a URL ("app:" or "app-storage:") rather than on a native path.
  bool isUrlBased() const { return m_root != Root::Native; }

  bool exists() const;
  bool isDirectory() const;
  // The size in bytes of a file (0 for a folder); IOError when it does not exist.
  uint64_t size() const;
  // The entries of the folder, sorted by name; IOError when it is not a folder.
  std::vector<Ref<File>> getDirectoryListing() const;

  // Every byte of the file.
  std::vector<uint8_t> readBytes() const;
  // Creates or replaces the file with `bytes` atomically, creating missing parent folders.
  void write(std::span<const uint8_t> bytes) const;
  // Writes the file through `batch`: it takes `bytes` when the batch commits.
  void write(std::span<const uint8_t> bytes, WriteBatch& batch) const;
  // Copies the file (or the folder, recursively) to `destination`; with `overwrite` an existing
  // destination is replaced, else it is an IOError.
  void copyTo(const File& destination, bool overwrite = false) const;
  // Removes the file; IOError when it is missing or a folder.
  void deleteFile() const;
  // Removes the folder (with everything in it when `deleteContents`, else it must be empty).
  void deleteDirectory(bool deleteContents = false) const;
  // Creates the folder and its missing parents; nothing happens when it exists.
  void createDirectory() const;

  // The native path.
  std::string toString() const override { return nativePath(); }

 private:
  enum class Root : uint8_t { Native, Application, Storage };
  File(Root root, std::filesystem::path path) : m_root(root), m_path(std::move(path)) {}
  static Ref<File> handle(Root root, std::filesystem::path path);
  std::filesystem::path rootPath() const;
  // IOError when the path lies in the read-only application folder.
  void checkWritable() const;

  Root m_root;
  // Native: the absolute normalised path. URL-based: the normalised path below the root ("" for
  // it).
  std::filesystem::path m_path;
};

}  // namespace rt
