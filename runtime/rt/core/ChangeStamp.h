// Stamps for drawn content: every change to a drawing, a pixel buffer, a text's layout or a
// container's child list takes the next number of one counter, so a stamp never repeats across
// objects and "the newest of these stamps" changes whenever any of them does. The damage tracker
// compares them between frames to find what was redrawn.
#pragma once

#include <atomic>
#include <cstdint>

namespace rt {

// Loaders may build pictures on worker threads, hence the atomic counter.
inline uint64_t nextChangeStamp() {
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// A counter that content held by reference (drawings, pixel buffers) moves on when it changes,
// since such changes cannot mark the display objects that show it: whoever keeps state derived
// from that content notes the epoch and recomputes once it has moved.
class SharedEpoch {
 public:
  void markChanged() { m_value.fetch_add(1, std::memory_order_relaxed); }
  uint64_t value() const { return m_value.load(std::memory_order_relaxed); }

 private:
  std::atomic<uint64_t> m_value{0};
};

// Once the damage tracker has read such content, its next change moves this epoch on, and the
// tracker looks at the whole tree again.
inline SharedEpoch& sharedContentEpoch() {
  static SharedEpoch epoch;
  return epoch;
}

// Hit tests keep the bounds of drawings in the display tree (see DisplayObject::hitReach). Once a
// drawing's bounds were read for them, its next change moves this epoch on, and every kept box
// is measured again.
inline SharedEpoch& sharedBoundsEpoch() {
  static SharedEpoch epoch;
  return epoch;
}

// Mixes a value into a running 64-bit key (for keys made of several stamps and settings).
inline uint64_t mixKey(uint64_t key, uint64_t value) {
  key ^= value + 0x9E3779B97F4A7C15ull + (key << 6) + (key >> 2);
  return key;
}

}  // namespace rt
