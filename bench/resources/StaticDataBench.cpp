// Static data: importing a 100,000-row CSV resource into DM and 1,000,000 lookups by key, against
// the same rows inserted into an in-memory SQLite table and looked up with a prepared statement
// (each lookup reads every column of the row, as a found record offers them).
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/manager/CsvManager.h"
#include "common/manager/DM.h"
#include "rt/core/Value.h"
#include "support/SideBySide.h"
#include "vfw/utils/core/Singleton.h"

namespace {

constexpr int ROWS = 100000;
constexpr int LOOKUPS = 1000000;
const char* const COLUMNS[] = {"id", "name", "level", "price", "type", "desc"};

std::string table() {
  std::string out = "id,name,level,price,type,desc\r\n编号,名称,等级,价格,类型,说明\r\n";
  for (int i = 0; i < ROWS; ++i)
    out += std::to_string(100000 + i) + ",item" + std::to_string(i) + "," + std::to_string(i % 90) +
           "," + std::to_string(i * 7 % 10000) + ",weapon,a plain " + "description of item " +
           std::to_string(i) + "\r\n";
  return out;
}

// The rows of the text split at line ends and commas (the table has no quoted fields).
std::vector<std::vector<std::string_view>> split(std::string_view text) {
  std::vector<std::vector<std::string_view>> rows;
  size_t line = 0;
  while (line < text.size()) {
    size_t end = text.find("\r\n", line);
    std::string_view l = text.substr(line, end - line);
    line = end + 2;
    std::vector<std::string_view> fields;
    for (size_t f = 0;;) {
      size_t comma = l.find(',', f);
      fields.push_back(l.substr(f, comma - f));
      if (comma == std::string_view::npos) break;
      f = comma + 1;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

// The rows inserted into a new in-memory table in one transaction.
sqlite3* sqliteImport(const std::string& text) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db,
               "CREATE TABLE item (id TEXT PRIMARY KEY, name TEXT, level TEXT, price TEXT, "
               "type TEXT, desc TEXT) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO item VALUES (?,?,?,?,?,?)", -1, &insert, nullptr);
  auto rows = split(text);
  for (size_t r = 2; r < rows.size(); ++r) {
    for (int c = 0; c < 6; ++c)
      sqlite3_bind_text(insert, c + 1, rows[r][c].data(), static_cast<int>(rows[r][c].size()),
                        SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return db;
}

void sqliteLookups(sqlite3* db, const std::vector<std::string>& keys) {
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT * FROM item WHERE id = ?", -1, &select, nullptr);
  size_t found = 0;
  for (int i = 0; i < LOOKUPS; ++i) {
    const std::string& key = keys[i % keys.size()];
    sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(select) == SQLITE_ROW)
      for (int c = 0; c < 6; ++c) found += sqlite3_column_bytes(select, c) > 0;
    sqlite3_reset(select);
  }
  sqlite3_finalize(select);
  bench::keep(found);
}

// The text filed as the CSV resource "item", which imports it into DM; the manager is returned
// so that the record stays filed while the table is used.
rt::Ref<common::manager::CsvManager> dmImport(const std::string& text) {
  auto csv = rt::make<common::manager::CsvManager>();
  auto record = rt::make<common::net::resource::ResourceVo>("data/item.csv");
  record->setData(rt::Value(text));
  csv->push(record);
  return csv;
}

void dmLookups(const std::vector<rt::Value>& keys) {
  using common::manager::DM;
  size_t found = 0;
  for (int i = 0; i < LOOKUPS; ++i) {
    rt::Value row = DM::get("item", keys[i % keys.size()]);
    if (auto* object = row.asPtr<rt::PlainObject>())
      for (const char* column : COLUMNS) found += !object->get(column).isUndefined();
  }
  bench::keep(found);
}

}  // namespace

int main() {
  const std::string text = table();
  std::vector<std::string> keys;
  std::vector<rt::Value> keyValues;
  for (int i = 0; i < ROWS; i += 7) {
    keys.push_back(std::to_string(100000 + (i * 7919) % ROWS));
    keyValues.emplace_back(keys.back());
  }
  // The whole task, then each half alone: the import, and lookups in a table imported and read
  // beforehand. The halves run in memory that earlier rounds' tables have recycled, so they need
  // not add up to the whole.
  bench::compare(
      "DM import of 100,000 rows + 1,000,000 lookups",
      [&] {
        auto filed = dmImport(text);
        dmLookups(keyValues);
        vfw::utils::core::Singleton::removeAll();
      },
      "SQLite in memory, prepared statements",
      [&] {
        sqlite3* db = sqliteImport(text);
        sqliteLookups(db, keys);
        sqlite3_close(db);
      },
      5, "<= 0.2x");
  bench::compare(
      "DM import alone",
      [&] {
        auto filed = dmImport(text);
        vfw::utils::core::Singleton::removeAll();
      },
      "SQLite", [&] { sqlite3_close(sqliteImport(text)); }, 5);
  auto filed = dmImport(text);
  sqlite3* db = sqliteImport(text);
  bench::compare(
      "DM lookups alone", [&] { dmLookups(keyValues); }, "SQLite", [&] { sqliteLookups(db, keys); },
      5);
  sqlite3_close(db);
  vfw::utils::core::Singleton::removeAll();
  return 0;
}
