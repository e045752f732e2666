// Recycled memory for small objects that programs make and drop in large numbers (the arrays and
// plain objects that a JSON reader builds, one or more per record).
//
// Blocks are grouped by size in 16-byte steps and carved from 64 KiB slabs. A released block goes
// on a free list of its size and serves the next request of that size, so building and dropping
// a large tree of values does not go through malloc's bookkeeping for every node. Slabs are kept
// for the life of the process. Free lists belong to the thread; a block may be released on any
// thread. AddressSanitizer builds (GCC's or clang's) pass every request straight to operator new
// and delete, so that the sanitizer sees each block: a use after release is reported (its
// quarantine keeps a released block from being handed out again at once, which poisoning pooled
// blocks could not), and a leaked pooled object is reported as a leak.
#pragma once

#include <array>
#include <cstddef>
#include <new>

#include "rt/core/Sanitizers.h"

namespace rt::SmallBlockPool {

// The largest request served from the pool; bigger ones go to operator new.
constexpr size_t MAX_BLOCK = 512;

// The free lists, reached inline so that taking and giving back a block costs a few instructions.
namespace detail {
constexpr bool POOLED = !RT_ADDRESS_SANITIZER;
constexpr size_t STEP = 16;
constexpr size_t CLASSES = MAX_BLOCK / STEP;

struct FreeBlock {
  FreeBlock* next;
};

// Plain pointers only: the lists must stay usable while static objects are destroyed at exit.
// The initial-exec model reaches them without a call per access (the runtime library is loaded
// with the program, and the lists fit the space kept for libraries loaded later); constinit
// tells every user that they need no initialisation on first use, so none is checked for.
extern constinit thread_local std::array<FreeBlock*, CLASSES> t_free
    __attribute__((tls_model("initial-exec")));

inline size_t classOf(size_t size) {
  return (size + STEP - 1) / STEP - 1;
}
// Carves a new slab into blocks of the class and puts them on the thread's free list.
void refill(size_t cls);
}  // namespace detail

// Memory for an object of `size` bytes.
inline void* allocate(size_t size) {
  using namespace detail;
  if (!POOLED || size > MAX_BLOCK) return ::operator new(size);
  const size_t cls = classOf(size);
  if (!t_free[cls]) refill(cls);
  FreeBlock* block = t_free[cls];
  t_free[cls] = block->next;
  return block;
}

// Gives back memory that allocate(size) returned, with the same size.
inline void release(void* block, size_t size) noexcept {
  using namespace detail;
  if (!block) return;
  if (!POOLED || size > MAX_BLOCK) {
    ::operator delete(block);
    return;
  }
  auto* freed = static_cast<FreeBlock*>(block);
  const size_t cls = classOf(size);
  freed->next = t_free[cls];
  t_free[cls] = freed;
}

}  // namespace rt::SmallBlockPool
