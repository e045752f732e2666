// Recycled memory for small objects that programs make and drop in large numbers (the arrays and
// plain objects that a JSON reader builds, one or more per record).
//
// Blocks are grouped by size in 16-byte steps and carved from 64 KiB slabs. A released block goes
// on a free list of its size and serves the next request of that size, so building and dropping
// a large tree of values does not go through malloc's bookkeeping for every node. Slabs are kept
// for the life of the process. Free lists belong to the thread; a block may be released on any
// thread. Sanitizer builds pass every request straight to operator new and delete, so that they
// keep reporting use after release.
#pragma once

#include <cstddef>

namespace rt::SmallBlockPool {

// The largest request served from the pool; bigger ones go to operator new.
constexpr size_t MAX_BLOCK = 512;

// Memory for an object of `size` bytes.
void* allocate(size_t size);
// Gives back memory that allocate(size) returned, with the same size.
void release(void* block, size_t size) noexcept;

}  // namespace rt::SmallBlockPool
