/*
 * Keeps values as AMF3 bytes in one SQLite table, keyed by site, path and name. Each operation
 * brings the path to one canonical form, binds the key to a prepared statement and steps it; the
 * statement is reset afterwards so that it holds no lock. Opening configures the connection,
 * checks the file and creates the table before preparing the statements, which need that table.
 * SQLite failures surface as IOError.
 */
#include "rt/store/LocalStore.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <optional>

#include "rt/amf/Amf3.h"
#include "rt/core/Error.h"
#include "rt/io/File.h"
#include "rt/io/IoFailure.h"

namespace rt {

namespace {

// How long a write waits for another connection's write lock before it fails.
constexpr int BUSY_TIMEOUT_MS = 10000;
// Marks a database as this store's (PRAGMA user_version).
constexpr int FORMAT_VERSION = 1;

// The unique key is what the upsert's conflict clause refers to. The table keeps its implicit
// rowid, which the listing sorts by.
const char* const SCHEMA =
    "CREATE TABLE IF NOT EXISTS members ("
    " site TEXT NOT NULL, path TEXT NOT NULL, name TEXT NOT NULL, value BLOB NOT NULL,"
    " UNIQUE (site, path, name))";

uint64_t freeBytes(const std::filesystem::path& folder) {
  struct statvfs info {};
  if (::statvfs(folder.c_str(), &info) != 0)
    throw IoFailure::fromErrno("Cannot measure the free space of", folder, errno);
  // Counts the blocks open to unprivileged users, in fragment units: 1000 blocks of 4096 bytes
  // give 4096000. The cast comes first so the product is 64 bits wide.
  return static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
}

}  // namespace

// One SQLite connection with the store's prepared statements.
class LocalStore::Connection {
 public:
  // A prepared statement, reset after each use so it holds no lock.
  class Statement {
   public:
    // The connection must be open already and outlive the statement. If preparing fails, SQLite
    // leaves the statement null, so the throw leaks nothing.
    Statement(Connection& db, const char* sql) : m_db(db) {
      db.check(
          sqlite3_prepare_v3(db.m_handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the texts to the first parameters, in order.
    template <typename... Texts>
    Statement& bind(const Texts&... texts) {
      // SQLite refuses to bind to a statement that is still on a row, as one is after an exception
      // cut its reading short.
      sqlite3_reset(m_stmt);
      // The comma fold runs left to right, so the first text goes to ?1, the second to ?2 and so
      // on.
      int index = 0;
      (bindText(++index, texts), ...);
      return *this;
    }
    // An empty text binds as "" (a null pointer would bind SQL NULL).
    void bindText(int index, std::string_view text) {
      // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must live until
      // the statement has been stepped to its end. Callers therefore hold the canonical path in a
      // local variable.
      m_db.check(sqlite3_bind_text(m_stmt, index, text.empty() ? "" : text.data(),
                                   static_cast<int>(text.size()), SQLITE_STATIC));
    }
    // The bytes are not copied either and must outlive the run. Called after bind, whose reset
    // makes the statement ready for binding.
    Statement& bindBlob(int index, const std::vector<uint8_t>& bytes) {
      m_db.check(sqlite3_bind_blob(m_stmt, index, bytes.data(), static_cast<int>(bytes.size()),
                                   SQLITE_STATIC));
      return *this;
    }
    // Steps once: true while a row is there.
    bool step() {
      int rc = sqlite3_step(m_stmt);
      if (rc == SQLITE_ROW) return true;
      // Reset before a possible throw, so neither the end of the rows nor an error leaves the
      // statement active. The reset reports the same error again, so fail still finds its message.
      sqlite3_reset(m_stmt);
      if (rc != SQLITE_DONE) m_db.fail(rc);
      return false;
    }
    void run() {
      while (step()) {
      }
    }
    // The view points into SQLite's memory and ends with the next step or reset. The text is
    // fetched before its length, because fetching may convert it and change the byte count.
    std::string_view text(int column) const {
      return {reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
              static_cast<size_t>(sqlite3_column_bytes(m_stmt, column))};
    }
    // Copies the bytes, so the result outlives the row; an empty blob comes as a null pointer with
    // length 0 and gives an empty vector.
    std::vector<uint8_t> blob(int column) const {
      auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(m_stmt, column));
      return {data, data + sqlite3_column_bytes(m_stmt, column)};
    }
    // Ends the current row reading.
    void done() { sqlite3_reset(m_stmt); }

   private:
    Connection& m_db;
    sqlite3_stmt* m_stmt = nullptr;
  };

  explicit Connection(const std::filesystem::path& file) : m_file(file) {
    std::error_code ec;
    // An error here is not reported by itself: if the folder is missing, opening the file fails
    // just below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // NOMUTEX leaves out SQLite's lock on the connection, so two threads must not use it at the
    // same time.
    int rc =
        sqlite3_open_v2(file.c_str(), &m_handle,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
      // SQLite usually returns a handle even when opening fails; it carries the message and still
      // has to be closed.
      std::string cause = m_handle ? sqlite3_errmsg(m_handle) : sqlite3_errstr(rc);
      sqlite3_close(m_handle);
      m_handle = nullptr;
      throw IOError("Cannot open the local store " + file.string() + ": " + cause,
                    IoFailure::GENERAL);
    }
    // The destructor does not run when the constructor throws, so the handle is closed here. By
    // then the statements made in configure have been finalized.
    try {
      configure();
    } catch (...) {
      sqlite3_close(m_handle);
      throw;
    }
  }
  ~Connection() {
    // SQLite will not close a connection that still has unfinalized statements, so they go first.
    m_statements.reset();
    sqlite3_close(m_handle);
  }

  void exec(const char* sql) { check(sqlite3_exec(m_handle, sql, nullptr, nullptr, nullptr)); }
  void check(int rc) {
    if (rc != SQLITE_OK) fail(rc);
  }
  [[noreturn]] void fail(int rc) {
    // The low byte of an extended code is its primary code: 779, a corrupt index, gives 11,
    // SQLITE_CORRUPT.
    int primary = rc & 0xff;
    bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    throw IOError(std::string(damaged ? "The local store is damaged: " : "Local store error: ") +
                      m_file.string() + ": " + sqlite3_errmsg(m_handle),
                  IoFailure::GENERAL);
  }

  // Grouped so that they are prepared together once the table exists and finalized together before
  // closing. An upsert updates the existing row and keeps its rowid, so a replaced member holds
  // its place in the listing.
  struct Statements {
    explicit Statements(Connection& db)
        : get(db, "SELECT value FROM members WHERE site = ?1 AND path = ?2 AND name = ?3"),
          upsert(db,
                 "INSERT INTO members (site, path, name, value) VALUES (?1, ?2, ?3, ?4)"
                 " ON CONFLICT (site, path, name) DO UPDATE SET value = excluded.value"),
          remove(db, "DELETE FROM members WHERE site = ?1 AND path = ?2 AND name = ?3"),
          clear(db, "DELETE FROM members WHERE site = ?1 AND path = ?2"),
          list(db, "SELECT name, value FROM members WHERE site = ?1 AND path = ?2 ORDER BY rowid") {
    }
    Statement get, upsert, remove, clear, list;
  };
  Statements& statements() { return *m_statements; }
  // Counts the rows of the latest completed insert, update or delete on this connection, so read
  // it right after the statement concerned.
  int changes() const { return sqlite3_changes(m_handle); }

 private:
  void configure() {
    // Set first, so the statements below also wait for a lock held by another connection.
    sqlite3_busy_timeout(m_handle, BUSY_TIMEOUT_MS);
    // The first statement reads the header: a file that is no database fails here, unchanged.
    exec("PRAGMA journal_mode = WAL");
    // In WAL mode this syncs the log at each commit, so a committed write survives a power loss.
    exec("PRAGMA synchronous = FULL");
    checkIntegrity();
    exec(SCHEMA);
    exec(("PRAGMA user_version = " + std::to_string(FORMAT_VERSION)).c_str());
    m_statements.emplace(*this);
  }
  void checkIntegrity() {
    Statement check(*this, "PRAGMA quick_check");
    std::string verdict;
    // A sound database gives the single row "ok"; otherwise the first row names a problem. The
    // text is copied before done ends the view, and no row at all also counts as damage.
    if (check.step()) verdict = check.text(0);
    check.done();
    if (verdict != "ok")
      throw IOError("The local store is damaged: " + m_file.string() + ": " + verdict,
                    IoFailure::GENERAL);
  }

  std::filesystem::path m_file;
  sqlite3* m_handle = nullptr;
  std::optional<Statements> m_statements;
};

LocalStore::LocalStore(const std::filesystem::path& file)
    : m_file(file), m_db(std::make_unique<Connection>(file)) {}

LocalStore::~LocalStore() = default;

LocalStore& LocalStore::shared() {
  static std::unique_ptr<LocalStore> store;
  // The storage directory `store` was opened in: comparing it costs no path building per call.
  static std::filesystem::path openedIn;
  const std::filesystem::path& storage = File::storageDirectoryPath();
  if (!store || openedIn.native() != storage.native()) {
    // The old connection closes before the new one opens, which ends references handed out
    // earlier. If opening throws, the store stays null and the next call tries again.
    store.reset();
    store = std::make_unique<LocalStore>(storage / FILE_NAME);
    openedIn = storage;
  }
  return *store;
}

std::string LocalStore::canonicalPath(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // Only the outer slashes are normalised: "a/b/" and "//a/b" both become "/a/b", while "" and "/"
  // become "/".
  return "/" + std::string(path);
}

Value LocalStore::get(std::string_view site, std::string_view path, std::string_view name) {
  std::string where = canonicalPath(path);
  auto& get = m_db->statements().get.bind(site, where, name);
  // A missing member gives a default Value, not an error.
  if (!get.step()) return Value();
  ByteArray bytes(get.blob(0));
  // The blob is already copied, so the read lock is released before decoding, which may throw.
  get.done();
  return amf3Decode(bytes);
}

void LocalStore::set(std::string_view site, std::string_view path, std::string_view name,
                     const Value& value, uint64_t minFreeSpace) {
  // Encoding comes first, so a value that cannot be encoded fails before the disk or database is
  // touched.
  Ref<ByteArray> bytes = amf3Encode(value);
  // Zero turns the check off; free space exactly equal to the minimum is enough.
  if (minFreeSpace > 0) {
    uint64_t room = freeBytes(m_file.parent_path());
    if (room < minFreeSpace)
      throw IOError("The local store needs " + std::to_string(minFreeSpace) +
                        " bytes of free space and the disk has " + std::to_string(room),
                    IoFailure::GENERAL);
  }
  std::string where = canonicalPath(path);
  m_db->statements().upsert.bind(site, where, name).bindBlob(4, bytes->bytes()).run();
}

bool LocalStore::remove(std::string_view site, std::string_view path, std::string_view name) {
  std::string where = canonicalPath(path);
  m_db->statements().remove.bind(site, where, name).run();
  // The key is unique, so the count is 1 if the member existed and 0 if not.
  return m_db->changes() > 0;
}

// Matches the exact path: clearing "/a" leaves the members of "/a/b" in place.
void LocalStore::clear(std::string_view site, std::string_view path) {
  std::string where = canonicalPath(path);
  m_db->statements().clear.bind(site, where).run();
}

Ref<PlainObject> LocalStore::members(std::string_view site, std::string_view path) {
  std::string where = canonicalPath(path);
  auto result = make<PlainObject>();
  // The rows are read out first, so that a decoding error leaves no statement holding a lock.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> rows;
  auto& list = m_db->statements().list.bind(site, where);
  while (list.step()) rows.emplace_back(list.text(0), list.blob(1));
  // The listing has run to its end and been reset by now; with no rows the result is an empty
  // object.
  for (auto& [name, blob] : rows) {
    ByteArray bytes(std::move(blob));
    result->set(name, amf3Decode(bytes));
  }
  return result;
}

}  // namespace rt
