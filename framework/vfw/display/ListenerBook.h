// The listener book of a display object: one record per (event type, listener), in order of first
// registration, so that every listener registered on the object can be dropped at once.
//
// Records are found through a hash index, never by walking them, and type names are compared by
// the process's one copy of each name rather than by text. A forgotten record leaves a hole, closed
// up when the index is next rebuilt, so that the order stays that of first registration.
// The records and the index keep their storage from one emptying to the next: a book filled and
// emptied over and over allocates nothing once it has reached its size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/Fn.h"

namespace vfw::display {

class ListenerBook {
 public:
  // Records (type, listener) unless the book has it already.
  void add(std::string_view type, const rt::Fn& listener);
  // Forgets the record of (type, listener), if there is one.
  void remove(std::string_view type, const rt::Fn& listener) {
    if (m_live != 0) forget(type, listener);
  }
  bool contains(std::string_view type, const rt::Fn& listener) const;
  // The number of records.
  size_t size() const { return m_live; }
  // The listeners recorded for the type, in order of first registration.
  std::vector<rt::Fn> listenersOf(std::string_view type) const;

  // Empties the book, then calls visit(type, listener) for every record it held, in order of
  // first registration. The walk goes over the records taken out, so visit may change the book.
  template <typename Visit>
  void drain(Visit&& visit) {
    std::vector<Record> records = std::exchange(m_records, {});
    clear();
    for (const Record& r : records)
      if (r.listener) visit(std::string_view(*r.type), r.listener);
    if (m_records.empty()) {  // nothing was added meanwhile: the storage serves the next records
      records.clear();
      m_records.swap(records);
    }
  }

 private:
  struct Record {
    const std::string* type;  // the process's copy of the type name
    rt::Fn listener;          // empty once forgotten
    uint64_t hash;            // of (type, listener) when recorded
  };
  static constexpr size_t NONE = SIZE_MAX;

  void forget(std::string_view type, const rt::Fn& listener);
  // The index of the live record of (type, listener), or NONE.
  size_t find(const std::string* type, const rt::Fn& listener, uint64_t hash) const;
  // Enters record `index` in the first free slot of its probe sequence.
  void enter(uint64_t hash, uint32_t index);
  // Closes the holes of forgotten records and rebuilds the index with room for one more record.
  void reindex();
  // Drops every record and empties the index, keeping the storage of both.
  void clear();

  std::vector<Record> m_records;  // order of first registration, with holes
  std::vector<uint32_t> m_slots;  // open addressing by hash: record index + 1, or 0 when free
  size_t m_live = 0;              // records not forgotten
};

}  // namespace vfw::display
