/*
 * Reads, changes and names files and folders through handles that hold a root (application,
 * storage or native) and a path, relative for the first two and absolute for the last. The root
 * folder is joined in by path() at the moment of use, so changing a root folder moves existing
 * handles with it. Operations that change the disk pass through checkWritable first, which refuses
 * the application folder. They and the reading ones raise an IoFailure error when they fail, while
 * exists and isDirectory just answer false.
 */
#include "rt/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "rt/core/Error.h"
#include "rt/io/AtomicWrite.h"
#include "rt/io/IoFailure.h"
#include "rt/io/UrlText.h"
#include "rt/io/WriteBatch.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
fs::path homePath() {
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/");
}

fs::path defaultApplicationPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

fs::path defaultStoragePath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  fs::path base = data && *data ? fs::path(data) : homePath() / ".local" / "share";
  return base / "kel" / "storage";
}

fs::path& applicationPath() {
  static fs::path path = defaultApplicationPath();
  return path;
}

fs::path& storagePath() {
  static fs::path path = defaultStoragePath();
  return path;
}

// The lexically normal form without a trailing separator ("" for ".").
fs::path normal(const fs::path& p) {
  // Dots are resolved in the text without looking at the disk, so "a/b/../c/" becomes "a/c"; a
  // lone "/" is kept.
  std::string s = p.lexically_normal().generic_string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  if (s == ".") s.clear();
  return fs::path(s);
}

// Needs a normalised path, where a ".." that can't be resolved comes first: "a/../../b" is "../b".
// Only a whole component counts, so "..b" stays inside.
bool leavesFolder(const fs::path& relative) {
  return !relative.empty() && *relative.begin() == "..";
}

// The path part of a URL after its scheme, decoded and normalised below the root.
fs::path urlBody(std::string_view url, std::string_view rest) {
  auto decoded = percentDecode(rest);
  if (!decoded) throw ArgumentError("Malformed URL: " + std::string(url));
  // Leading slashes go because appending an absolute path to the root would replace the root;
  // nothing but slashes means the root folder itself.
  size_t start = decoded->find_first_not_of('/');
  fs::path relative = normal(start == std::string::npos ? std::string() : decoded->substr(start));
  if (leavesFolder(relative))
    throw ArgumentError("The path leaves its folder: " + std::string(url));
  return relative;
}

fs::path absoluteOf(const fs::path& p) {
  std::error_code ec;
  fs::path abs = fs::absolute(p, ec);
  return normal(ec ? p : abs);
}
}  // namespace

File::File(std::string_view pathOrUrl) : m_root(Root::Native) {
  if (pathOrUrl.starts_with(STORAGE_SCHEME)) {
    m_root = Root::Storage;
    m_path = urlBody(pathOrUrl, pathOrUrl.substr(STORAGE_SCHEME.size()));
  } else if (pathOrUrl.starts_with(APP_SCHEME)) {
    m_root = Root::Application;
    m_path = urlBody(pathOrUrl, pathOrUrl.substr(APP_SCHEME.size()));
  } else if (pathOrUrl.starts_with("file:")) {
    std::string_view rest = pathOrUrl.substr(5);
    // Both forms keep the slash that starts the path: "//localhost/a" and "///a" each leave "/a".
    // Another host is refused.
    if (rest.starts_with("//localhost/"))
      rest.remove_prefix(11);
    else if (rest.starts_with("///"))
      rest.remove_prefix(2);
    else
      throw ArgumentError("Malformed URL: " + std::string(pathOrUrl));
    auto decoded = percentDecode(rest);
    if (!decoded) throw ArgumentError("Malformed URL: " + std::string(pathOrUrl));
    m_path = normal(*decoded);
  } else if (pathOrUrl.starts_with("/")) {
    m_path = normal(fs::path(pathOrUrl));
  } else {
    throw ArgumentError("Not an absolute path or a file URL: " + std::string(pathOrUrl));
  }
}

// Takes the path as it is, so callers must pass it normalised: relative for the two named roots,
// absolute for Native.
Ref<File> File::handle(Root root, fs::path path) {
  Ref<File> file = Ref<File>::adopt(new File(root, std::move(path)));
  file->didConstruct();
  return file;
}

Ref<File> File::applicationDirectory() {
  return handle(Root::Application, {});
}
Ref<File> File::applicationStorageDirectory() {
  return handle(Root::Storage, {});
}
Ref<File> File::userDirectory() {
  return handle(Root::Native, normal(homePath()));
}
Ref<File> File::desktopDirectory() {
  return handle(Root::Native, normal(homePath() / "Desktop"));
}
Ref<File> File::documentsDirectory() {
  return handle(Root::Native, normal(homePath() / "Documents"));
}

void File::setApplicationDirectoryPath(const fs::path& path) {
  // A relative path is fixed against the current folder now, so a later change of that folder
  // doesn't matter.
  applicationPath() = absoluteOf(path);
}
void File::setStorageDirectoryPath(const fs::path& path) {
  storagePath() = absoluteOf(path);
}
fs::path File::applicationDirectoryPath() {
  return applicationPath();
}
const fs::path& File::storageDirectoryPath() {
  return storagePath();
}

fs::path File::rootPath() const {
  switch (m_root) {
    case Root::Application:
      return applicationPath();
    case Root::Storage:
      return storagePath();
    case Root::Native:
      break;
  }
  return {};
}

fs::path File::path() const {
  if (m_root == Root::Native) return m_path;
  // Joining an empty path would add a trailing slash, and name() and the path comparisons would
  // then go wrong.
  return m_path.empty() ? rootPath() : rootPath() / m_path;
}

std::string File::url() const {
  switch (m_root) {
    case Root::Application:
      return std::string(APP_SCHEME) + "/" + percentEncodePath(m_path.generic_string());
    case Root::Storage:
      return std::string(STORAGE_SCHEME) + "/" + percentEncodePath(m_path.generic_string());
    case Root::Native:
      break;
  }
  return "file://" + percentEncodePath(m_path.generic_string());
}

std::string File::name() const {
  // Taken from the full path, so that a handle on a root gives that folder's name.
  return path().filename().string();
}

std::string File::extension() const {
  std::string n = name();
  size_t dot = n.rfind('.');
  // "a.tar.gz" gives "gz", and unlike the standard library's rule ".profile" gives "profile".
  return dot == std::string::npos ? std::string() : n.substr(dot + 1);
}

// The result is native even for a handle in a named root, and null at "/".
Ref<File> File::parent() const {
  fs::path p = path();
  if (p == p.root_path()) return nullptr;
  return handle(Root::Native, normal(p.parent_path()));
}

Ref<File> File::resolvePath(std::string_view relative) const {
  fs::path rel(relative);
  if (rel.is_absolute()) return handle(Root::Native, normal(rel));
  if (m_root != Root::Native) {
    // A result within the root keeps it; one that climbs out becomes native. With the root /opt/g
    // and the path "a", "../b" stays in the root as "b", while "../../b" becomes /opt/b.
    fs::path inside = normal(m_path / rel);
    if (!leavesFolder(inside)) return handle(m_root, inside);
  }
  return handle(Root::Native, normal(path() / rel));
}

std::string File::getRelativePath(const File& other) const {
  fs::path rel = other.path().lexically_relative(path());
  // Empty means the same folder or a path outside it; from /a the path /a/b/c gives "b/c". Neither
  // has to exist.
  if (rel.empty() || rel == "." || leavesFolder(rel)) return {};
  return rel.generic_string();
}

bool File::exists() const {
  std::error_code ec;
  return fs::exists(path(), ec);
}

bool File::isDirectory() const {
  std::error_code ec;
  return fs::is_directory(path(), ec);
}

uint64_t File::size() const {
  std::error_code ec;
  fs::file_status status = fs::status(path(), ec);
  if (ec || !fs::exists(status))
    throw IoFailure::make("No such file or folder", path(), IoFailure::NOT_FOUND);
  if (fs::is_directory(status)) return 0;
  uintmax_t n = fs::file_size(path(), ec);
  if (ec) throw IoFailure::fromErrno("Cannot read the size of", path(), ec.value());
  return n;
}

std::vector<Ref<File>> File::getDirectoryListing() const {
  std::error_code ec;
  fs::directory_iterator it(path(), ec);
  if (ec) throw IoFailure::fromErrno("Cannot list", path(), ec.value());
  std::vector<fs::path> names;
  // A failed increment ends the loop, so the error is looked at after it.
  for (; it != fs::directory_iterator(); it.increment(ec)) names.push_back(it->path().filename());
  if (ec) throw IoFailure::fromErrno("Cannot list", path(), ec.value());
  std::sort(names.begin(), names.end());
  std::vector<Ref<File>> out;
  out.reserve(names.size());
  for (const fs::path& n : names) out.push_back(handle(m_root, m_path / n));
  return out;
}

std::vector<uint8_t> File::readBytes() const {
  const fs::path p = path();
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IoFailure::fromErrno("Cannot read", p, errno);
  struct stat st {};
  // Opening a folder for reading succeeds, so it is refused here; fstat sets no errno in that
  // case, hence the explicit EISDIR.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    throw IoFailure::fromErrno("Cannot read", p, err);
  }
  std::vector<uint8_t> bytes;
  // Only a hint: files such as those in /proc report 0, and the loop reads to the end regardless.
  bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved before close can overwrite it.
      int err = errno;
      ::close(fd);
      throw IoFailure::fromErrno("Cannot read", p, err);
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  return bytes;
}

void File::checkWritable() const {
  const fs::path p = path();
  // A folder counts as inside itself, since its relative path is "."; the test uses the full path,
  // so native handles are covered too.
  auto inside = [&p](const fs::path& folder) {
    fs::path rel = p.lexically_relative(folder);
    return !rel.empty() && !leavesFolder(rel);
  };
  // Storage is tested first so that it stays writable even when it lies within the application
  // folder.
  if (inside(storagePath())) return;
  if (inside(applicationPath()))
    throw IoFailure::make("The application directory is read-only", p, IoFailure::READ_ONLY);
}

void File::write(std::span<const uint8_t> bytes) const {
  checkWritable();
  writeFileAtomically(path(), bytes);
}

void File::write(std::span<const uint8_t> bytes, WriteBatch& batch) const {
  checkWritable();
  batch.write(path(), bytes);
}

void File::copyTo(const File& destination, bool overwrite) const {
  destination.checkWritable();
  const fs::path from = path(), to = destination.path();
  if (!exists()) throw IoFailure::make("No such file or folder", from, IoFailure::NOT_FOUND);
  // getRelativePath isn't empty when the destination lies within the source; the recursion could
  // then copy its own output.
  if (!getRelativePath(destination).empty() || from == to)
    throw IoFailure::make("Cannot copy a folder into itself", to, IoFailure::GENERAL);
  if (destination.exists()) {
    if (!overwrite) throw IoFailure::make("The destination exists", to, IoFailure::EXISTS);
    if (isDirectory() || destination.isDirectory()) destination.deleteDirectory(true);
  }
  if (!isDirectory()) {
    // The whole file passes through memory, and write replaces the target in one step.
    destination.write(readBytes());
    return;
  }
  destination.createDirectory();
  for (const Ref<File>& entry : getDirectoryListing())
    entry->copyTo(*destination.resolvePath(entry->name()), true);
}

void File::deleteFile() const {
  checkWritable();
  const fs::path p = path();
  if (!exists()) throw IoFailure::make("No such file", p, IoFailure::NOT_FOUND);
  if (isDirectory()) throw IoFailure::fromErrno("Cannot delete", p, EISDIR);
  if (::unlink(p.c_str()) != 0) throw IoFailure::fromErrno("Cannot delete", p, errno);
}

void File::deleteDirectory(bool deleteContents) const {
  checkWritable();
  const fs::path p = path();
  if (!exists()) throw IoFailure::make("No such folder", p, IoFailure::NOT_FOUND);
  if (!isDirectory()) throw IoFailure::fromErrno("Cannot delete", p, ENOTDIR);
  std::error_code ec;
  // Without deleteContents a folder that isn't empty raises an error and stays as it was.
  if (deleteContents)
    fs::remove_all(p, ec);
  else
    fs::remove(p, ec);
  if (ec) throw IoFailure::fromErrno("Cannot delete", p, ec.value());
}

void File::createDirectory() const {
  checkWritable();
  const fs::path p = path();
  if (exists() && !isDirectory())
    throw IoFailure::make("A file is in the way", p, IoFailure::EXISTS);
  std::error_code ec;
  // Makes missing parents too, and a folder that is already there is no error.
  fs::create_directories(p, ec);
  if (ec) throw IoFailure::fromErrno("Cannot create the folder", p, ec.value());
}

}  // namespace rt
