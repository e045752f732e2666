#include "rt/core/SmallBlockPool.h"

#include <array>
#include <mutex>
#include <new>

namespace rt::SmallBlockPool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

constexpr size_t STEP = 16;
constexpr size_t CLASSES = MAX_BLOCK / STEP;
constexpr size_t SLAB_BYTES = 64 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// Every slab starts with a link to the one made before it, so that the slabs stay reachable
// (leak checkers see them as in use) and are never handed back.
struct Slab {
  Slab* previous;
};
static_assert(sizeof(Slab) <= STEP);

Slab* g_slabs = nullptr;
std::mutex g_slabsLock;

// Plain pointers only: the lists must stay usable while static objects are destroyed at exit.
// The initial-exec model reaches them without a call per access (the runtime library is loaded
// with the program, and 256 bytes fit the space kept for libraries loaded later).
thread_local std::array<FreeBlock*, CLASSES> t_free __attribute__((tls_model("initial-exec"))){};

size_t classOf(size_t size) {
  return (size + STEP - 1) / STEP - 1;
}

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

}  // namespace

void* allocate(size_t size) {
  if (!POOLED || size > MAX_BLOCK) return ::operator new(size);
  const size_t cls = classOf(size);
  if (!t_free[cls]) refill(cls);
  FreeBlock* block = t_free[cls];
  t_free[cls] = block->next;
  return block;
}

void release(void* block, size_t size) noexcept {
  if (!block) return;
  if (!POOLED || size > MAX_BLOCK) {
    ::operator delete(block);
    return;
  }
  const size_t cls = classOf(size);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = t_free[cls];
  t_free[cls] = freed;
}

}  // namespace rt::SmallBlockPool
