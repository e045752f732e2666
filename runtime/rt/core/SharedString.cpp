/*
 * Allocates and frees the blocks behind texts too long for the handle itself, and streams texts.
 */
#include "rt/core/SharedString.h"

#include <limits>
#include <ostream>
#include <stdexcept>

#include "rt/core/SmallBlockPool.h"

namespace rt {

SharedString::Block* SharedString::makeBlock(std::string_view text) {
  if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("text too long");
  auto* b = static_cast<Block*>(SmallBlockPool::allocate(sizeof(Block) + text.size()));
  b->refs = 1;
  b->size = static_cast<uint32_t>(text.size());
  std::memcpy(b->bytes(), text.data(), text.size());
  return b;
}

void SharedString::release(Block* b) noexcept {
  // The pool finds the free list by size, so this must repeat the sum that makeBlock asked for.
  SmallBlockPool::release(b, sizeof(Block) + b->size);
}

std::ostream& operator<<(std::ostream& out, const SharedString& text) {
  return out << text.view();
}

}  // namespace rt
