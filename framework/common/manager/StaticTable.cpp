#include "common/manager/StaticTable.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace common::manager {

namespace {

constexpr size_t MIN_SLOTS = 16;

uint32_t hashOf(std::string_view key) {
  return static_cast<uint32_t>(std::hash<std::string_view>()(key));
}

// The main key of a row: the text of its first field, empty when it has none.
std::string_view mainKey(const std::vector<rt::Value>& fields, std::string& converted) {
  if (fields.empty()) return {};
  if (fields[0].isString()) return fields[0].asString();
  converted = fields[0].toString();
  return converted;
}

// A text gets a handle of its own, made now, so that the texts of the entries in use lie close
// together in memory rather than where the whole table was decoded.
rt::Value ownCopy(const rt::Value& field) {
  return field.isString() ? rt::Value(rt::SharedString(field.asString())) : field;
}

bool allDifferent(const std::vector<rt::SharedString>& names) {
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      if (names[i] == names[j]) return false;
  return true;
}

// The object under `name`, made when missing. A member that holds a text cannot take further keys;
// that row's deeper columns then go nowhere, as writing into a text does.
rt::PlainObject* descend(rt::PlainObject& current, const rt::Value& name) {
  const std::string key = name.toString();
  rt::Value child = current.get(key);
  if (auto* object = child.asPtr<rt::PlainObject>()) return object;
  if (!child.isNullish()) return nullptr;
  auto made = rt::make<rt::PlainObject>();
  rt::PlainObject* raw = made.get();
  current.set(key, rt::Value(std::move(made)));
  return raw;
}

}  // namespace

StaticTable::StaticTable(rt::Ref<rt::Array> rows, std::vector<rt::SharedString> header, int depth)
    : m_header(std::move(header)), m_uniqueNames(allDifferent(m_header)), m_depth(depth) {
  if (!rows || rows->length() < 2) return;
  const std::vector<rt::Value>& items = rows->items();
  m_pending = std::make_unique<Pending>();
  m_pending->nextRow.assign(items.size(), 0);
  // At most one key per row, and the slots at most four fifths full.
  const size_t keys = items.size() - 1;
  m_slots.resize(std::max(MIN_SLOTS, std::bit_ceil(keys + keys / 4 + 1)));
  std::string converted;
  for (size_t i = 1; i < items.size(); ++i) {
    const rt::Array* row = items[i].asPtr<rt::Array>();
    if (!row) continue;
    const std::string_view key = mainKey(row->items(), converted);
    const uint32_t hash = hashOf(key);
    Slot& slot = slotOf(key, hash);
    const auto at = static_cast<uint32_t>(i);
    if (slot.entry == NONE) {
      slot = Slot{rt::SharedString(key), nullptr, static_cast<uint32_t>(m_entries.size()), hash};
      m_entries.emplace_back(slot.key, nullptr);
      m_pending->chains.push_back({at, at});
    } else {
      RowChain& chain = m_pending->chains[slot.entry];
      m_pending->nextRow[chain.last] = at;
      chain.last = at;
    }
  }
  m_pending->unbuilt = m_entries.size();
  if (m_entries.empty())
    m_pending.reset();
  else
    m_pending->rows = std::move(rows);
}

StaticTable::Slot& StaticTable::slotOf(std::string_view key, uint32_t hash) const {
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = m_slots[i];
    if (slot.entry == NONE || (slot.hash == hash && slot.key == key)) return slot;
  }
}

rt::PlainObject* StaticTable::find(std::string_view key) const {
  if (m_slots.empty()) return nullptr;
  Slot& slot = slotOf(key, hashOf(key));
  if (slot.entry == NONE) return nullptr;
  return slot.record ? slot.record : build(slot);
}

StaticTable::const_iterator StaticTable::begin() const {
  for (const Entry& entry : m_entries)
    if (!entry.second) build(slotOf(entry.first, hashOf(entry.first)));
  return m_entries.begin();
}

rt::PlainObject* StaticTable::build(Slot& slot) const {
  auto entry = rt::make<rt::PlainObject>();
  // A record of one key column gets every column.
  if (m_depth <= 0) entry->reserve(m_header.size());
  const std::vector<rt::Value>& rows = m_pending->rows->items();
  bool fresh = true;
  for (uint32_t r = m_pending->chains[slot.entry].first; r; r = m_pending->nextRow[r]) {
    apply(*entry, fresh, rows[r].asPtr<rt::Array>()->items());
    fresh = false;
  }
  slot.record = entry.get();
  m_entries[slot.entry].second = std::move(entry);
  if (--m_pending->unbuilt == 0) m_pending.reset();
  return slot.record;
}

void StaticTable::apply(rt::PlainObject& entry, bool fresh,
                        const std::vector<rt::Value>& fields) const {
  rt::PlainObject* current = &entry;
  for (size_t c = 0; c < m_header.size() && current; ++c) {
    if (static_cast<int>(c) < m_depth) {
      rt::PlainObject* next =
          descend(*current, c + 1 < fields.size() ? fields[c + 1] : rt::Value());
      fresh = next && next->size() == 0;
      current = next;
      continue;
    }
    rt::Value value = c < fields.size() ? ownCopy(fields[c]) : rt::Value();
    if (fresh && m_uniqueNames)
      current->addNew(m_header[c], std::move(value));
    else
      current->put(m_header[c], std::move(value));
  }
}

}  // namespace common::manager
