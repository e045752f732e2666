// A standard allocator that takes its memory from the small-block pool, for containers that are
// made and dropped in large numbers (the member lists of decoded objects). Requests larger than
// the pool's blocks go to operator new, as the pool does.
#pragma once

#include <cstddef>

#include "rt/core/SmallBlockPool.h"

namespace rt {

template <typename T>
struct PoolAllocator {
  using value_type = T;

  PoolAllocator() = default;
  template <typename U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}

  T* allocate(size_t n) { return static_cast<T*>(SmallBlockPool::allocate(n * sizeof(T))); }
  void deallocate(T* p, size_t n) noexcept { SmallBlockPool::release(p, n * sizeof(T)); }

  template <typename U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace rt
