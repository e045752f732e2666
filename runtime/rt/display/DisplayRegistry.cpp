/*
 * Holds plain pointers to display objects in creation order, with a map from each object to its
 * slot. Removal blanks the slot instead of shifting the rest, and compaction closes the gaps once
 * they are many. Queries for listeners skip the blanks and return strong references.
 */
#include "rt/display/DisplayRegistry.h"

#include <unordered_map>

#include "rt/display/DisplayObject.h"

namespace rt {

namespace {

// Insertion-ordered set with O(1) removal: objects live in `order` until compacted.
struct Entries {
  std::vector<DisplayObject*> order;
  std::unordered_map<DisplayObject*, size_t> index;
  size_t holes = 0;

  void compact() {
    std::vector<DisplayObject*> kept;
    kept.reserve(index.size());
    for (DisplayObject* o : order)
      if (o) {
        index[o] = kept.size();
        kept.push_back(o);
      }
    order.swap(kept);
    holes = 0;
  }
};

Entries& entries() {
  static Entries e;
  return e;
}

}  // namespace

void DisplayRegistry::add(DisplayObject* object) {
  Entries& e = entries();
  e.index[object] = e.order.size();
  e.order.push_back(object);
}

void DisplayRegistry::remove(DisplayObject* object) {
  Entries& e = entries();
  auto it = e.index.find(object);
  if (it == e.index.end()) return;
  e.order[it->second] = nullptr;
  e.index.erase(it);
  // Both conditions must hold: 200 slots are compacted at the 101st hole, 100 slots at the 65th.
  // Short lists are thus not rebuilt for a few removals.
  if (++e.holes > 64 && e.holes > e.order.size() / 2) e.compact();
}

std::vector<Ref<DisplayObject>> DisplayRegistry::listeners(std::string_view type) {
  std::vector<Ref<DisplayObject>> found;
  listeners(type, found);
  return found;
}

void DisplayRegistry::listeners(std::string_view type, std::vector<Ref<DisplayObject>>& out) {
  for (DisplayObject* o : entries().order)
    if (o && o->refCount() > 0 && o->hasEventListener(type)) out.push_back(rt::ref(o));
}

}  // namespace rt
