// The named children of an artwork, read once for a skin binding that looks up every declared
// field: find answers as getChildByName does (the first child of the name), without scanning the
// children for each field. The index is only right while the artwork's children and their names
// stay as they were; after anything that may have changed them, forget() makes find scan again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "rt/display/DisplayObjectContainer.h"

namespace vfw::ui {

class PartIndex {
 public:
  explicit PartIndex(const rt::DisplayObjectContainer& artwork);

  // `hash` is the name's rt::fieldNameHash, which the binding needs for the field too.
  rt::DisplayObject* find(std::string_view name, size_t hash) const;
  void forget() { m_slots = {}; }

 private:
  // A child's index plus one (0: empty) and the low bits of its name's hash.
  struct Slot {
    uint32_t child = 0;
    uint32_t hash = 0;
  };
  static constexpr size_t kInlineSlots = 256;

  const rt::DisplayObjectContainer& m_artwork;
  // Open addressing over a power-of-two table, in place for artworks of up to 128 children (a
  // binding should not allocate for it); no slots when not indexed.
  std::array<Slot, kInlineSlots> m_inline;
  std::vector<Slot> m_more;
  std::span<Slot> m_slots;
};

}  // namespace vfw::ui
