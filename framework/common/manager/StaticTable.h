// The lookup table of one static data resource: main key (the text of a row's first column) to
// entry, which is the row's record or, with further key columns, the branch of them, in the order
// the keys first appeared.
//
// The table indexes its rows when it is made and builds each entry the first time it is asked
// for. A game reads a small part of its static data, often: this keeps loading short and puts
// the entries in use close together in memory, which is what makes lookups fast. An entry built
// late is the entry built at once, because a row only ever changes the entry of its own main key.
// The index is one flat array of slots found by open addressing with linear probing; a lookup
// hashes the key and reads one slot, without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "rt/core/Array.h"
#include "rt/core/PlainObject.h"
#include "rt/core/SharedString.h"

namespace common::manager {

class StaticTable {
 public:
  using Entry = std::pair<rt::SharedString, rt::Ref<rt::PlainObject>>;
  using const_iterator = std::vector<Entry>::const_iterator;

  StaticTable() = default;
  // One table per resource: a copy would build its entries apart from the original's.
  StaticTable(const StaticTable&) = delete;
  StaticTable& operator=(const StaticTable&) = delete;
  StaticTable(StaticTable&&) = default;
  StaticTable& operator=(StaticTable&&) = default;
  // The table of decoded CSV rows (the items of `rows` from position 1 on, each an array of
  // texts; anything else is no row) under the column names `header`, whose first `depth` columns
  // after the first are further keys.
  StaticTable(rt::Ref<rt::Array> rows, std::vector<rt::SharedString> header, int depth);

  // The entry of `key`, null when there is none.
  rt::PlainObject* find(std::string_view key) const;

  size_t size() const { return m_entries.size(); }
  bool empty() const { return m_entries.empty(); }
  // Iteration builds every entry first.
  const_iterator begin() const;
  const_iterator end() const { return m_entries.end(); }

 private:
  static constexpr uint32_t NONE = UINT32_MAX;

  // A key's place in the index; an empty slot has no entry. The record is the entry's, once
  // built.
  struct Slot {
    rt::SharedString key;
    rt::PlainObject* record = nullptr;
    uint32_t entry = NONE;
    uint32_t hash = 0;
  };
  // The first and last row of an entry; the rows between follow nextRow.
  struct RowChain {
    uint32_t first;
    uint32_t last;
  };
  // What the entries not built yet are built from. The decoded rows are all kept until then:
  // dropping each row once its entry is built would hand its scattered memory to the next
  // entries built.
  struct Pending {
    rt::Ref<rt::Array> rows;
    std::vector<RowChain> chains;  // by entry
    // For each row, the next row of the same main key (0: none, as row 0 is never a row).
    std::vector<uint32_t> nextRow;
    size_t unbuilt = 0;
  };

  // The slot holding `key`, or the empty slot where it would go.
  Slot& slotOf(std::string_view key, uint32_t hash) const;
  // Builds the entry of the slot from its rows and gives it.
  rt::PlainObject* build(Slot& slot) const;
  // Writes a row's columns into the entry; `fresh` when the entry was just made.
  void apply(rt::PlainObject& entry, bool fresh, const std::vector<rt::Value>& fields) const;

  std::vector<rt::SharedString> m_header;
  bool m_uniqueNames = true;
  int m_depth = 0;
  // Entries are built on first use, so building changes them under const lookups.
  mutable std::vector<Entry> m_entries;
  mutable std::vector<Slot> m_slots;
  mutable std::unique_ptr<Pending> m_pending;
};

}  // namespace common::manager
