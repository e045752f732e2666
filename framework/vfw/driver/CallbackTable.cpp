#include "vfw/driver/CallbackTable.h"

#include <utility>

namespace vfw::driver {

std::unordered_multimap<size_t, size_t>::const_iterator CallbackTable::find(
    const rt::Fn& fn) const {
  auto [it, end] = m_index.equal_range(fn.hash());
  for (; it != end; ++it)
    if (m_entries[it->second].fn == fn) return it;
  return m_index.end();
}

void CallbackTable::add(rt::Fn fn, bool once) {
  if (!fn) return;
  auto it = find(fn);
  if (it != m_index.end()) {
    Entry& e = m_entries[it->second];
    if (m_passes > 0) m_replaced.push_back(std::move(e.fn));
    e.fn = std::move(fn);
    e.once = once;
    return;
  }
  const size_t hash = fn.hash();
  m_index.emplace(hash, m_entries.size());
  m_entries.push_back(Entry{std::move(fn), hash, once, false});
}

void CallbackTable::remove(const rt::Fn& fn) {
  auto it = find(fn);
  if (it == m_index.end()) return;
  drop(it->second);
  compact();
}

void CallbackTable::clear() {
  for (size_t i = 0; i < m_entries.size(); ++i)
    if (!m_entries[i].removed) drop(i);
  compact();
}

bool CallbackTable::has(const rt::Fn& fn) const {
  return find(fn) != m_index.end();
}

void CallbackTable::unindex(size_t hash, size_t position) {
  auto [it, end] = m_index.equal_range(hash);
  for (; it != end; ++it) {
    if (it->second == position) {
      m_index.erase(it);
      return;
    }
  }
}

void CallbackTable::reindex(size_t hash, size_t from, size_t to) {
  auto [it, end] = m_index.equal_range(hash);
  for (; it != end; ++it) {
    if (it->second == from) {
      it->second = to;
      return;
    }
  }
}

void CallbackTable::drop(size_t position) {
  Entry& e = m_entries[position];
  unindex(e.hash, position);
  e.removed = m_hasRemoved = true;
}

void CallbackTable::callAll() {
  ++m_passes;
  const size_t count = m_entries.size();
  for (size_t i = 0; i < count; ++i) {
    if (m_entries[i].removed) continue;
    if (!m_entries[i].fn.alive()) {
      drop(i);
      continue;
    }
    // Entries are only marked during a pass and replaced functions are kept in m_replaced, so
    // the function stays alive while it runs.
    m_entries[i].fn.call();
    if (m_entries[i].once && !m_entries[i].removed) drop(i);
  }
  --m_passes;
  if (m_passes == 0) m_replaced.clear();
  compact();
}

void CallbackTable::compact() {
  if (m_passes > 0 || !m_hasRemoved) return;
  m_hasRemoved = false;
  size_t i = 0;
  while (i < m_entries.size()) {
    if (!m_entries[i].removed) {
      ++i;
      continue;
    }
    const size_t last = m_entries.size() - 1;
    if (i != last) {
      Entry& moved = m_entries[last];
      if (!moved.removed) reindex(moved.hash, last, i);
      m_entries[i] = std::move(moved);
    }
    m_entries.pop_back();
  }
}

}  // namespace vfw::driver
