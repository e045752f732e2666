// A registration table of callbacks keyed by identity, called in bulk (in no defined order).
//
// Registering a callback that equals a registered one replaces that entry, keeping its place.
// Callbacks may add and remove callbacks, their own included, while a pass runs: one removed
// during a pass is not called later in it, one added during a pass is first called by the next
// pass. An entry added with `once` is dropped right after its callback returns. A weak binding
// whose owner is gone is dropped silently. A pass with no changes allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "rt/core/Fn.h"

namespace vfw::driver {

class CallbackTable {
 public:
  // Adds `fn`, or replaces the entry of an equal callback (and its `once` flag).
  void add(rt::Fn fn, bool once = false);
  // Removes the entry of `fn`; nothing happens when there is none.
  void remove(const rt::Fn& fn);
  bool has(const rt::Fn& fn) const;
  // Removes every entry.
  void clear();
  size_t size() const { return m_index.size(); }
  bool empty() const { return m_index.empty(); }
  // Calls every callback registered when the pass began, with no arguments.
  void callAll();

 private:
  // Flags of an entry; an entry without any takes the pass's fast path.
  enum Flag : uint8_t { Once = 1, Removed = 2, Weak = 4 };

  // The index entry of the live entry equal to `fn`, or end().
  std::unordered_multimap<size_t, size_t>::const_iterator find(const rt::Fn& fn) const;
  void unindex(size_t hash, size_t position);
  void reindex(size_t hash, size_t from, size_t to);
  // Marks the entry at `position` removed and forgets its identity.
  void drop(size_t position);
  // Moves the last entries into the slots of removed ones, once no pass runs.
  void compact();
  static uint8_t flagsOf(const rt::Fn& fn, bool once) {
    return (once ? Once : 0) | (fn.holdsWeakly() ? Weak : 0);
  }

  // The entries as parallel arrays, so that a pass reads only the functions and one byte each.
  std::vector<rt::Fn> m_fns;
  std::vector<uint8_t> m_flags;
  std::vector<size_t> m_hashes;
  std::unordered_multimap<size_t, size_t> m_index;  // identity hash -> entry position
  std::vector<rt::Fn> m_replaced;  // functions replaced during a pass, released when it ends
  static constexpr size_t NONE = SIZE_MAX;
  static constexpr size_t PREFETCH_AHEAD = 8;  // entries between a prefetched binding and the call
  int m_passes = 0;
  size_t m_firstRemoved = NONE;  // the lowest position marked removed since the last compaction
  size_t m_removedCount = 0;     // entries marked removed since the last compaction
};

}  // namespace vfw::driver
