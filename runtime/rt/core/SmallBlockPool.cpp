#include "rt/core/SmallBlockPool.h"

#include <mutex>
#include <new>

namespace rt::SmallBlockPool {

namespace detail {

namespace {

constexpr size_t SLAB_BYTES = 64 * 1024;

// Every slab starts with a link to the one made before it, so that the slabs stay reachable
// (leak checkers see them as in use) and are never handed back.
struct Slab {
  Slab* previous;
};
static_assert(sizeof(Slab) <= STEP);

Slab* g_slabs = nullptr;
std::mutex g_slabsLock;

}  // namespace

constinit thread_local std::array<FreeBlock*, CLASSES> t_free{};

// Carves a new slab into blocks of the class and puts them on the thread's free list.
void refill(size_t cls) {
  char* memory = static_cast<char*>(::operator new(SLAB_BYTES));
  {
    const std::lock_guard lock(g_slabsLock);
    auto* slab = reinterpret_cast<Slab*>(memory);
    slab->previous = g_slabs;
    g_slabs = slab;
  }
  const size_t blockSize = (cls + 1) * STEP;
  const size_t count = (SLAB_BYTES - STEP) / blockSize;
  FreeBlock* head = t_free[cls];
  // Blocks start one step in, past the slab's link, and keep the step's alignment.
  for (size_t i = count; i-- > 0;) {
    auto* block = reinterpret_cast<FreeBlock*>(memory + STEP + i * blockSize);
    block->next = head;
    head = block;
  }
  t_free[cls] = head;
}

}  // namespace detail

}  // namespace rt::SmallBlockPool
