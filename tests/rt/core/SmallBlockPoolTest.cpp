#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "rt/core/Array.h"
#include "rt/core/PlainObject.h"
#include "rt/core/SmallBlockPool.h"

namespace rt {
namespace {

struct Block {
  void* memory;
  size_t size;
  unsigned char fill;
};

// Blocks of every size stay aligned, writable and apart from each other across rounds of reuse,
// and sizes past the pool's largest still work.
TEST(SmallBlockPool, BlocksAreAlignedAndDisjointThroughReuse) {
  for (int round = 0; round < 3; ++round) {
    std::vector<Block> blocks;
    for (size_t size = 1; size <= SmallBlockPool::MAX_BLOCK + 64; size += 7) {
      for (int copy = 0; copy < 40; ++copy) {
        const auto fill = static_cast<unsigned char>(blocks.size() * 31 + round);
        void* memory = SmallBlockPool::allocate(size);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(memory) % alignof(std::max_align_t), 0u) << size;
        std::memset(memory, fill, size);
        blocks.push_back({memory, size, fill});
      }
    }
    for (const Block& b : blocks) {
      const auto* bytes = static_cast<const unsigned char*>(b.memory);
      for (size_t i = 0; i < b.size; ++i) ASSERT_EQ(bytes[i], b.fill) << b.size;
    }
    // Release every other block first, so that the next round mixes reused and fresh ones.
    for (size_t i = 0; i < blocks.size(); i += 2)
      SmallBlockPool::release(blocks[i].memory, blocks[i].size);
    for (size_t i = 1; i < blocks.size(); i += 2)
      SmallBlockPool::release(blocks[i].memory, blocks[i].size);
  }
}

// Objects made on one thread may be dropped on another.
TEST(SmallBlockPool, ObjectsMayBeReleasedOnAnotherThread) {
  std::vector<Value> made;
  std::thread maker([&] {
    for (int i = 0; i < 5000; ++i)
      made.push_back(i % 2 ? Value(make<Array>()) : Value(make<PlainObject>()));
  });
  maker.join();
  made.clear();
  auto again = make<PlainObject>();
  again->set("a", 1);
  EXPECT_EQ(again->get("a"), Value(1));
}

}  // namespace
}  // namespace rt
