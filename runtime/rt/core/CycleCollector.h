// Frees cycles of the runtime's data containers, which reference counting alone never frees.
//
// Every live container is in one table. A collection works by trial deletion over that table:
// each container's count, less the references that other containers hold to it, is what the
// rest of the program holds; the containers with none left that no such held container reaches
// are garbage, and are emptied so that their counts fall to zero. References from any other kind
// of object count as outside references, so what a framework object holds is never freed.
//
// The loop calls collectIfDue() between turns, a safe point where no container is being built;
// a collection is due when the table has grown to twice what survived the last one, so its work
// stays proportional to the containers made, and a frame that makes none pays one comparison.
// Containers are made and dropped on one thread at a time, as the runtime runs on one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rt/core/Object.h"

namespace rt {

class CycleCollector {
 public:
  // Frees every unreachable cycle now; returns how many containers it freed.
  static size_t collect();
  // Collects when due (see above); returns how many containers it freed.
  static size_t collectIfDue() { return s_size >= s_nextCollection ? collect() : 0; }
  // The number of live containers.
  static size_t tracked() { return s_size; }

  static void track(Object& container) {
    if (s_size == s_capacity) grow();
    container.m_trackIndex = s_size;
    s_slots[s_size++] = disguise(&container);
  }
  static void untrack(Object& container) {
    const uint32_t index = container.m_trackIndex;
    Object* last = reveal(s_slots[--s_size]);
    last->m_trackIndex = index;
    s_slots[index] = disguise(last);
    container.m_trackIndex = Object::UNTRACKED;
  }

 private:
  // The table holds its pointers inverted, so that the leak checker, which looks for pointers in
  // memory, does not count the table as a reference and still reports containers that leak.
  static uintptr_t disguise(Object* o) { return ~reinterpret_cast<uintptr_t>(o); }
  static Object* reveal(uintptr_t bits) { return reinterpret_cast<Object*>(~bits); }
  static bool isTracked(const Object& o) { return o.m_trackIndex != Object::UNTRACKED; }
  static void grow();

  // Collections below this table size are not worth their walk.
  static constexpr size_t MIN_COLLECTION = 10000;

  // Plain data, never destroyed: containers held by static objects are dropped at exit.
  static uintptr_t* s_slots;
  static uint32_t s_size;
  static uint32_t s_capacity;
  static size_t s_nextCollection;
  static bool s_collecting;
};

}  // namespace rt
