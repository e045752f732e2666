// The runtime's local store: named sites, each under a path, holding named members of any value
// the binary object encoding (AMF 3) carries. Everything lives in one SQLite database in the
// storage directory, one row per member, so the store can be read with the `sqlite3` command:
//
//   sqlite3 <storage>/local-store.sqlite "SELECT site, path, name, length(value) FROM members"
//
// Durability and sharing. The database runs in WAL mode with full synchronous commits, so a
// change that returned is on the disk and a crash leaves each member old or new, never a mix.
// Each write is one statement committed on its own: it takes the write lock as it starts and waits
// (the busy timeout) while another connection holds it, so two running copies of the program can
// share the store.
//
// Damage. A file that is not a database of this store, or that fails the integrity check, raises
// an IOError naming it; the store never recreates, truncates or deletes it.
//
// Paths. "" and "/" name the same root; a path is kept with one leading "/" and no trailing one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "rt/core/PlainObject.h"
#include "rt/core/Value.h"

namespace rt {

class LocalStore {
 public:
  static constexpr std::string_view FILE_NAME = "local-store.sqlite";

  // Opens the database at `file`, creating it (and its folder) when missing. IOError when it
  // cannot be opened or is damaged.
  explicit LocalStore(const std::filesystem::path& file);
  ~LocalStore();
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  // The store in the storage directory set now; opened on first use and again whenever the
  // storage directory has changed. IOError as the constructor.
  static LocalStore& shared();

  // The member's value, undefined when the site has no such member. Damaged member bytes raise
  // the decoder's error.
  Value get(std::string_view site, std::string_view path, std::string_view name);
  // Sets the member and commits. `minFreeSpace` bytes of room must be free on the disk first
  // (IOError otherwise, nothing written).
  void set(std::string_view site, std::string_view path, std::string_view name, const Value& value,
           uint64_t minFreeSpace = 0);
  // Deletes the member and commits; false when there was none.
  bool remove(std::string_view site, std::string_view path, std::string_view name);
  // Deletes every member of the site.
  void clear(std::string_view site, std::string_view path);
  // The site's members in the order they were first set.
  Ref<PlainObject> members(std::string_view site, std::string_view path);

  const std::filesystem::path& file() const { return m_file; }
  // The canonical form of a site path: "" and "/" give "/", "a/b/" gives "/a/b".
  static std::string canonicalPath(std::string_view path);

 private:
  class Connection;
  std::filesystem::path m_file;
  std::unique_ptr<Connection> m_db;
};

}  // namespace rt
