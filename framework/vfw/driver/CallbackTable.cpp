#include "vfw/driver/CallbackTable.h"

#include <algorithm>
#include <utility>

namespace vfw::driver {

std::unordered_multimap<size_t, size_t>::const_iterator CallbackTable::find(
    const rt::Fn& fn) const {
  auto [it, end] = m_index.equal_range(fn.hash());
  for (; it != end; ++it)
    if (m_fns[it->second] == fn) return it;
  return m_index.end();
}

void CallbackTable::add(rt::Fn fn, bool once) {
  if (!fn) return;
  auto it = find(fn);
  if (it != m_index.end()) {
    const size_t i = it->second;
    m_flags[i] = flagsOf(fn, once);
    if (m_passes > 0) m_replaced.push_back(std::move(m_fns[i]));
    m_fns[i] = std::move(fn);
    return;
  }
  const size_t hash = fn.hash();
  m_index.emplace(hash, m_fns.size());
  m_flags.push_back(flagsOf(fn, once));
  m_hashes.push_back(hash);
  m_fns.push_back(std::move(fn));
}

void CallbackTable::remove(const rt::Fn& fn) {
  auto it = find(fn);
  if (it == m_index.end()) return;
  drop(it->second);
  compact();
}

void CallbackTable::clear() {
  for (size_t i = 0; i < m_fns.size(); ++i)
    if (!(m_flags[i] & Removed)) drop(i);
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
  unindex(m_hashes[position], position);
  m_flags[position] |= Removed;
  m_firstRemoved = std::min(m_firstRemoved, position);
  ++m_removedCount;
}

void CallbackTable::callAll() {
  ++m_passes;
  const size_t count = m_fns.size();
  for (size_t i = 0; i < count; ++i) {
    // The arrays may grow while a callback runs: index them afresh each time. Entries are only
    // marked during a pass and replaced functions are kept in m_replaced, so the function stays
    // alive while it runs, and with it the object of a member binding.
    const uint8_t flags = m_flags[i];
    // Each binding lies elsewhere in memory: loading one some entries ahead hides the wait.
    if (i + PREFETCH_AHEAD < m_fns.size()) m_fns[i + PREFETCH_AHEAD].prefetch();
    if (flags == 0) {
      m_fns[i].runKept();
      continue;
    }
    if (flags & Removed) continue;
    if ((flags & Weak) && !m_fns[i].alive()) {
      drop(i);
      continue;
    }
    m_fns[i].runKept();
    if ((m_flags[i] & (Once | Removed)) == Once) drop(i);
  }
  --m_passes;
  if (m_passes == 0) m_replaced.clear();
  compact();
}

void CallbackTable::compact() {
  if (m_passes > 0 || m_firstRemoved == NONE) return;
  // Nothing before the first removed entry moves, and each removed entry is replaced by the last
  // one: removing one entry costs one move, not a scan.
  size_t i = std::exchange(m_firstRemoved, NONE);
  for (size_t pending = std::exchange(m_removedCount, 0); pending > 0; --pending) {
    while (!(m_flags[i] & Removed)) ++i;
    const size_t last = m_fns.size() - 1;
    if (i != last) {
      if (!(m_flags[last] & Removed)) reindex(m_hashes[last], last, i);
      m_fns[i] = std::move(m_fns[last]);
      m_flags[i] = m_flags[last];
      m_hashes[i] = m_hashes[last];
    }
    m_fns.pop_back();
    m_flags.pop_back();
    m_hashes.pop_back();
  }
}

}  // namespace vfw::driver
