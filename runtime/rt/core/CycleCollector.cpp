#include "rt/core/CycleCollector.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "rt/core/ObjectGraph.h"
#include "rt/core/Ref.h"

namespace rt {

uintptr_t* CycleCollector::s_slots = nullptr;
uint32_t CycleCollector::s_size = 0;
uint32_t CycleCollector::s_capacity = 0;
size_t CycleCollector::s_nextCollection = CycleCollector::MIN_COLLECTION;
bool CycleCollector::s_collecting = false;

void CycleCollector::grow() {
  const uint32_t capacity = s_capacity ? s_capacity * 2 : 1024;
  auto* slots = static_cast<uintptr_t*>(std::realloc(s_slots, capacity * sizeof(uintptr_t)));
  if (!slots) throw std::bad_alloc();
  s_slots = slots;
  s_capacity = capacity;
}

size_t CycleCollector::collect() {
  // A collection asked for while one empties garbage (from a destructor it runs) has nothing
  // to add: what the first one holds counts as held.
  if (s_collecting) return 0;
  s_collecting = true;
  struct Done {
    ~Done() { s_collecting = false; }
  } done;

  const uint32_t n = s_size;
  // What the rest of the program holds of each container: its count less the references held
  // by other containers. A container whose count is zero is being destroyed (a destructor of one
  // of its elements asked for the collection): its contents are not walked and it stays, so
  // what it still holds counts as held from outside.
  std::vector<int64_t> outside(n);
  for (uint32_t i = 0; i < n; ++i) outside[i] = reveal(s_slots[i])->refCount();
  for (uint32_t i = 0; i < n; ++i)
    if (reveal(s_slots[i])->refCount() > 0)
      forEachHeldValue(*reveal(s_slots[i]), [&](const Value& v) {
        if (const Object* o = v.asObject(); o && isTracked(*o)) --outside[o->m_trackIndex];
      });
  // Everything a held container reaches lives.
  std::vector<uint8_t> live(n);
  std::vector<uint32_t> todo;
  for (uint32_t i = 0; i < n; ++i) {
    if (reveal(s_slots[i])->refCount() == 0) {
      live[i] = 1;
    } else if (outside[i] > 0) {
      live[i] = 1;
      todo.push_back(i);
    }
  }
  while (!todo.empty()) {
    const uint32_t i = todo.back();
    todo.pop_back();
    forEachHeldValue(*reveal(s_slots[i]), [&](const Value& v) {
      const Object* o = v.asObject();
      if (o && isTracked(*o) && !live[o->m_trackIndex]) {
        live[o->m_trackIndex] = 1;
        todo.push_back(o->m_trackIndex);
      }
    });
  }
  // The rest is garbage: held here while it is emptied, then dropped, which frees it.
  std::vector<Ref<Object>> garbage;
  for (uint32_t i = 0; i < n; ++i)
    if (!live[i]) garbage.push_back(Ref<Object>::retainOf(reveal(s_slots[i])));
  for (const Ref<Object>& container : garbage) clearContents(*container);
  const size_t freed = garbage.size();
  garbage.clear();
  s_nextCollection = std::max<size_t>(MIN_COLLECTION, 2 * size_t{s_size});
  return freed;
}

}  // namespace rt
