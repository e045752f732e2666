/*
 * Finds children by name through a hash table that the constructor fills once, or through
 * getChildByName while m_slots is empty. The constructor leaves m_slots empty below kMinChildren,
 * and forget() empties it again. Building and searching walk the same probe sequence, so a child
 * is met where it was put.
 */
#include "vfw/ui/PartIndex.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "rt/core/Class.h"

namespace vfw::ui {

namespace {

// Below this many children a scan per field costs less than hashing every name.
constexpr int kMinChildren = 8;

}  // namespace

PartIndex::PartIndex(const rt::DisplayObjectContainer& artwork) : m_artwork(artwork) {
  const auto& children = artwork.children();
  if (artwork.numChildren() < kMinChildren) return;
  // At least two slots per child, so an empty slot always ends both probe loops. 100 children give
  // bit_ceil(200) = 256 slots, still inline; 129 give 512, from the vector.
  const size_t size = std::bit_ceil(children.size() * 2);
  if (size <= kInlineSlots) {
    m_slots = std::span(m_inline).first(size);
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
  } else {
    m_more.resize(size);
    m_slots = m_more;
  }
  const size_t mask = size - 1;
  for (size_t c = 0; c < children.size(); ++c) {
    const std::string& name = children[c]->name();
    const auto hash = static_cast<uint32_t>(rt::fieldNameHash(name));
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = m_slots[i];
      if (!slot.child) {
        slot = {static_cast<uint32_t>(c + 1), hash};
        break;
      }
      if (slot.hash == hash && children[slot.child - 1]->name() == name) break;  // the first wins
    }
  }
}

rt::DisplayObject* PartIndex::find(std::string_view name, size_t nameHash) const {
  if (m_slots.empty()) return m_artwork.getChildByName(name);
  const auto& children = m_artwork.children();
  // Cut to 32 bits as in the constructor, or no stored hash would match.
  const auto hash = static_cast<uint32_t>(nameHash);
  const size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask; m_slots[i].child; i = (i + 1) & mask) {
    rt::DisplayObject& child = *children[m_slots[i].child - 1];
    if (m_slots[i].hash == hash && child.name() == name) return &child;
  }
  return nullptr;
}

}  // namespace vfw::ui
