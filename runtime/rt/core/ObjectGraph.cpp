#include "rt/core/ObjectGraph.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "rt/core/Array.h"
#include "rt/core/Class.h"
#include "rt/core/Dictionary.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Vector.h"

namespace rt {

namespace {

// The values an object holds directly.
std::vector<Value> contentsOf(const Object& object) {
  std::vector<Value> out;
  if (auto* a = dynamic_cast<const Array*>(&object)) {
    out = a->items();
  } else if (auto* p = dynamic_cast<const PlainObject*>(&object)) {
    for (const auto& member : p->members()) out.push_back(member.second);
  } else if (auto* d = dynamic_cast<const Dictionary*>(&object)) {
    for (const auto& [key, value] : d->entries()) {
      out.push_back(key);
      out.push_back(value);
    }
  } else if (auto* v = dynamic_cast<const Vector*>(&object)) {
    out = v->items();
  } else {
    for (const Field* f : object.rtClass().fields())
      if (f->set && !f->accessor) out.push_back(f->get(object));
  }
  return out;
}

// Every object reachable from `root`, each once.
std::vector<Ref<Object>> reachable(const Value& root) {
  std::vector<Ref<Object>> reached;
  std::unordered_set<const Object*> seen;
  std::vector<Value> todo{root};
  while (!todo.empty()) {
    Value v = todo.back();
    todo.pop_back();
    if (!v.isObject() || !seen.insert(v.asObject()).second) continue;
    reached.push_back(v.objectRef());
    for (Value& item : contentsOf(*v.asObject())) todo.push_back(std::move(item));
  }
  return reached;
}

}  // namespace

void clearContents(Object& object) {
  if (auto* a = dynamic_cast<Array*>(&object)) return a->items().clear();
  if (auto* p = dynamic_cast<PlainObject*>(&object)) return p->clear();
  if (auto* d = dynamic_cast<Dictionary*>(&object)) return d->clear();
  if (auto* v = dynamic_cast<Vector*>(&object)) {
    for (size_t i = 0; i < v->length(); ++i) v->set(i, Value::null());
    return;
  }
  for (const Field* f : object.rtClass().fields())
    if (f->set && !f->accessor) f->set(object, Value::null());
}

void releaseGraph(const Value& root) {
  for (const auto& object : reachable(root)) clearContents(*object);
}

void releaseUnreachable(const Value& root, std::span<const Value> made) {
  std::unordered_set<const Object*> reached;
  for (const auto& object : reachable(root)) reached.insert(object.get());
  for (const Value& v : made)
    if (Object* o = v.asObject(); o && !reached.count(o)) clearContents(*o);
}

namespace {
std::vector<const Object*>& textInProgress() {
  static std::vector<const Object*> objects;
  return objects;
}
}  // namespace

TextCycleGuard::TextCycleGuard(const Object& object) {
  auto& objects = textInProgress();
  m_entered = std::find(objects.begin(), objects.end(), &object) == objects.end();
  if (m_entered) objects.push_back(&object);
}

TextCycleGuard::~TextCycleGuard() {
  if (m_entered) textInProgress().pop_back();
}

}  // namespace rt
