// Local saves side by side: saveAuto of a 1 KB value in store mode against a raw SQLite upsert
// of the same bytes with the same pragmas, and in file mode against the runtime's atomic file
// write of the encoded bytes alone.
//
// Each save changes its slot (two versions of the record take turns), so every save is a durable
// commit on both sides and the disk sets the pace: SQLite writes nothing for a row whose bytes
// are unchanged, so saving the same value again commits without touching the disk. That case is
// measured on its own, as what a save costs on the processor (our side also encodes the value).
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
constexpr int SLOTS = 10;
static_assert(SAVES % (2 * SLOTS) == 0, "a round must end with every slot at version 1");

// A record of about 1 KB once encoded; the versions differ in their last field.
rt::Value kilobyteRecord(int version) {
  auto record = rt::make<rt::PlainObject>();
  for (int i = 0; i < 16; ++i) {
    const char fill = i < 15 ? char('a' + i) : char('A' + version);
    record->set("field" + std::to_string(i), rt::Value(std::string(52, fill)));
  }
  return rt::Value(record);
}

// The slot of the i-th save of a round and the version it writes: every save gives its slot the
// version it does not hold, from one round to the next too.
std::string slot(int i) {
  return "slot" + std::to_string(i % SLOTS);
}
int version(int i) {
  return i / SLOTS % 2;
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
    if (sqlite3_step(upsert) != SQLITE_DONE) {
      std::fprintf(stderr, "raw upsert failed: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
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

  const rt::Value records[] = {kilobyteRecord(0), kilobyteRecord(1)};
  const std::vector<uint8_t> encoded[] = {rt::amf3Encode(records[0])->bytes(),
                                          rt::amf3Encode(records[1])->bytes()};
  std::printf("saves of a %zu-byte value, %d per round\n", encoded[0].size(), SAVES);
  using vfw::utils::Saver;
  Saver::setGlobalSite("bench");

  Saver::setAutoMode(1);
  RawStore raw(dir / "baseline" / "raw.sqlite");
  auto store = bench::compare(
      "saveAuto, store mode",
      [&] {
        for (int i = 0; i < SAVES; ++i) Saver::saveAuto(slot(i), records[version(i)]);
      },
      "raw SQLite upsert",
      [&] {
        for (int i = 0; i < SAVES; ++i) raw.save(slot(i), encoded[version(i)]);
      },
      9, "<= 1.2x");
  bench::compare(
      "saveAuto of an unchanged value, store mode (no disk write)",
      [&] {
        for (int i = 0; i < SAVES; ++i) Saver::saveAuto(slot(i), records[1]);
      },
      "raw SQLite upsert",
      [&] {
        for (int i = 0; i < SAVES; ++i) raw.save(slot(i), encoded[1]);
      },
      9);

  Saver::setAutoMode(2);
  auto files = bench::compare(
      "saveAuto, file mode",
      [&] {
        for (int i = 0; i < SAVES; ++i) Saver::saveAuto(slot(i), records[version(i)]);
      },
      "atomic file write",
      [&] {
        for (int i = 0; i < SAVES; ++i)
          rt::writeFileAtomically(dir / "baseline" / slot(i), encoded[version(i)]);
      },
      9, "<= 1.2x");

  std::filesystem::remove_all(dir);
  return store.ratio() > 0 && files.ratio() > 0 ? 0 : 1;
}
