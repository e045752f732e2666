#include "vfw/display/ListenerBook.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vfw::display {

namespace {

// The process's one copy of each event type name, found by its text in an open-addressed table
// (there are few event types, and every registration looks its type up).
class TypeNames {
 public:
  // The copy of the name, made on first use.
  const std::string* keep(std::string_view text) {
    const uint64_t hash = hashOf(text);
    if (const std::string* kept = find(text, hash)) return kept;
    if ((m_count + 1) * 2 > m_slots.size()) grow();
    ++m_count;
    return enter({hash, new std::string(text)});  // lives until exit, like the table
  }
  // The copy of the name, or null when it was never kept (then no record can have it).
  const std::string* find(std::string_view text) const { return find(text, hashOf(text)); }

 private:
  struct Slot {
    uint64_t hash = 0;
    const std::string* name = nullptr;
  };
  // Mixes the length with the first and the last eight bytes, read as words: cheap for every
  // length. Names that differ only inside the middle collide; the text comparison tells them apart.
  static uint64_t hashOf(std::string_view text) {
    uint64_t head = 0;
    uint64_t tail = 0;
    const size_t n = text.size();
    if (n >= 8) {
      std::memcpy(&head, text.data(), 8);
      std::memcpy(&tail, text.data() + n - 8, 8);
    } else {
      for (size_t i = 0; i < n; ++i)
        head |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
    }
    const uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
    return h ^ (h >> 29);
  }
  const std::string* find(std::string_view text, uint64_t hash) const {
    if (m_slots.empty()) return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask; m_slots[i].name; i = (i + 1) & mask)
      if (m_slots[i].hash == hash && *m_slots[i].name == text) return m_slots[i].name;
    return nullptr;
  }
  const std::string* enter(Slot slot) {
    const size_t mask = m_slots.size() - 1;
    size_t i = slot.hash & mask;
    while (m_slots[i].name) i = (i + 1) & mask;
    m_slots[i] = slot;
    return slot.name;
  }
  void grow() {
    std::vector<Slot> old(std::max<size_t>(64, m_slots.size() * 2));
    old.swap(m_slots);
    for (const Slot& slot : old)
      if (slot.name) enter(slot);
  }

  std::vector<Slot> m_slots;  // size a power of two, at most half full
  size_t m_count = 0;
};

TypeNames& typeNames() {
  static auto* names = new TypeNames;  // lives until exit: records of static objects point into it
  return *names;
}

// Mixes the type's address and the listener's identity hash; the index takes the low bits.
uint64_t hashOf(const std::string* type, const rt::Fn& listener) {
  constexpr uint64_t GOLDEN = 0x9E3779B97F4A7C15ull;
  uint64_t h =
      (static_cast<uint64_t>(listener.hash()) ^ reinterpret_cast<uintptr_t>(type)) * GOLDEN;
  return h ^ (h >> 32);
}

constexpr size_t MIN_SLOTS = 8;

}  // namespace

void ListenerBook::add(std::string_view type, const rt::Fn& listener) {
  const std::string* kept = typeNames().keep(type);
  const uint64_t hash = hashOf(kept, listener);
  if (find(kept, listener, hash) != NONE) return;
  // Records, holes included, fill at most half of the slots, so that probes stay short.
  if ((m_records.size() + 1) * 2 > m_slots.size()) reindex();
  m_records.push_back({kept, listener, hash});
  enter(hash, static_cast<uint32_t>(m_records.size() - 1));
  ++m_live;
}

void ListenerBook::forget(std::string_view type, const rt::Fn& listener) {
  const std::string* kept = typeNames().find(type);
  if (!kept) return;
  const size_t index = find(kept, listener, hashOf(kept, listener));
  if (index == NONE) return;
  m_records[index].listener = nullptr;  // its slot stays taken until the next reindex
  if (--m_live == 0) clear();
}

bool ListenerBook::contains(std::string_view type, const rt::Fn& listener) const {
  if (m_live == 0) return false;
  const std::string* kept = typeNames().find(type);
  return kept && find(kept, listener, hashOf(kept, listener)) != NONE;
}

std::vector<rt::Fn> ListenerBook::listenersOf(std::string_view type) const {
  std::vector<rt::Fn> listeners;
  const std::string* kept = m_live != 0 ? typeNames().find(type) : nullptr;
  if (!kept) return listeners;
  for (const Record& r : m_records)
    if (r.type == kept && r.listener) listeners.push_back(r.listener);
  return listeners;
}

size_t ListenerBook::find(const std::string* type, const rt::Fn& listener, uint64_t hash) const {
  if (m_slots.empty()) return NONE;
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask; m_slots[i] != 0; i = (i + 1) & mask) {
    const Record& r = m_records[m_slots[i] - 1];
    if (r.hash == hash && r.type == type && r.listener && r.listener == listener)
      return m_slots[i] - 1;
  }
  return NONE;
}

void ListenerBook::enter(uint64_t hash, uint32_t index) {
  const size_t mask = m_slots.size() - 1;
  size_t i = hash & mask;
  while (m_slots[i] != 0) i = (i + 1) & mask;
  m_slots[i] = index + 1;
}

void ListenerBook::reindex() {
  std::erase_if(m_records, [](const Record& r) { return !r.listener; });
  const size_t wanted = std::bit_ceil(std::max(MIN_SLOTS, (m_records.size() + 1) * 2));
  m_slots.assign(std::max(wanted, m_slots.size()), 0);
  for (size_t i = 0; i < m_records.size(); ++i) enter(m_records[i].hash, static_cast<uint32_t>(i));
}

void ListenerBook::clear() {
  m_records.clear();
  std::fill(m_slots.begin(), m_slots.end(), 0);
  m_live = 0;
}

}  // namespace vfw::display
