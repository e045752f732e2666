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

void sqliteRun(const std::string& text, const std::vector<std::string>& keys) {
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
  sqlite3_close(db);
  bench::keep(found);
}

void dmRun(const std::string& text, const std::vector<rt::Value>& keys) {
  using namespace common::manager;
  auto csv = rt::make<CsvManager>();
  auto record = rt::make<common::net::resource::ResourceVo>("data/item.csv");
  record->setData(rt::Value(text));
  csv->push(record);
  size_t found = 0;
  for (int i = 0; i < LOOKUPS; ++i) {
    rt::Value row = DM::get("item", keys[i % keys.size()]);
    if (auto* object = row.asPtr<rt::PlainObject>())
      for (const char* column : COLUMNS) found += !object->get(column).isUndefined();
  }
  bench::keep(found);
  vfw::utils::core::Singleton::removeAll();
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
  bench::compare(
      "DM import of 100,000 rows + 1,000,000 lookups", [&] { dmRun(text, keyValues); },
      "SQLite in memory, prepared statements", [&] { sqliteRun(text, keys); }, 5, "<= 0.2x");
  return 0;
}
