// Local saves side by side: saveAuto of a 1 KB value in store mode against a raw SQLite upsert
// of the same bytes with the same pragmas, and in file mode against the runtime's atomic file
// write of the encoded bytes alone. Every save is a durable commit, so the disk sets the pace.
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "rt/amf/Amf3.h"
#include "rt/core/PlainObject.h"
#include "rt/io/AtomicWrite.h"
#include "rt/io/File.h"
#include "support/SideBySide.h"
#include "vfw/utils/Saver.h"

namespace {

constexpr int SAVES = 100;

// A record of about 1 KB once encoded.
rt::Value kilobyteRecord() {
  auto record = rt::make<rt::PlainObject>();
  for (int i = 0; i < 16; ++i)
    record->set("field" + std::to_string(i), rt::Value(std::string(52, char('a' + i))));
  return rt::Value(record);
}

// The baseline store: one connection, the store's pragmas and table, one prepared upsert.
struct RawStore {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  explicit RawStore(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db);
    sqlite3_busy_timeout(db, 10000);
    sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS members (site TEXT NOT NULL, path TEXT NOT NULL,"
                 " name TEXT NOT NULL, value BLOB NOT NULL, UNIQUE (site, path, name))",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO members (site, path, name, value) VALUES ('game', '/', ?1, ?2)"
                       " ON CONFLICT (site, path, name) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
  }
  ~RawStore() {
    sqlite3_finalize(upsert);
    sqlite3_close(db);
  }
  void save(const std::string& name, const std::vector<uint8_t>& bytes) {
    sqlite3_bind_text(upsert, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
    sqlite3_bind_blob(upsert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  }
};

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kel-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const std::filesystem::path dir = pattern;
  rt::File::setStorageDirectoryPath(dir / "storage");
  std::filesystem::create_directories(dir / "baseline");

  const rt::Value record = kilobyteRecord();
  const std::vector<uint8_t> bytes = rt::amf3Encode(record)->bytes();
  std::printf("saves of a %zu-byte value, %d per round\n", bytes.size(), SAVES);
  using vfw::utils::Saver;
  Saver::setGlobalSite("bench");

  Saver::setAutoMode(1);
  RawStore raw(dir / "baseline" / "raw.sqlite");
  auto store = bench::compare(
      "saveAuto, store mode",
      [&] {
        for (int i = 0; i < SAVES; ++i) Saver::saveAuto("slot" + std::to_string(i % 10), record);
      },
      "raw SQLite upsert",
      [&] {
        for (int i = 0; i < SAVES; ++i) raw.save("slot" + std::to_string(i % 10), bytes);
      },
      5, "<= 1.2x");

  Saver::setAutoMode(2);
  auto files = bench::compare(
      "saveAuto, file mode",
      [&] {
        for (int i = 0; i < SAVES; ++i) Saver::saveAuto("slot" + std::to_string(i % 10), record);
      },
      "atomic file write",
      [&] {
        for (int i = 0; i < SAVES; ++i)
          rt::writeFileAtomically(dir / "baseline" / ("slot" + std::to_string(i % 10)), bytes);
      },
      5, "<= 1.2x");

  std::filesystem::remove_all(dir);
  return store.ratio() > 0 && files.ratio() > 0 ? 0 : 1;
}
