/*
 * Walks object graphs, empties or mends what objects hold, and guards text building against
 * cycles. The two release functions collect reachable objects through forEachHeldValue and pass
 * the chosen ones to clearContents, whose visitor picks the way to empty each kind. Replacement
 * uses a visitor of the same shape. The text guards share one list of the objects being printed.
 */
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

// Every object reachable from `root`, each once.
std::vector<Ref<Object>> reachable(const Value& root) {
  std::vector<Ref<Object>> reached;
  std::unordered_set<const Object*> seen;
  // A list of pending values instead of recursion, so a deeply nested graph does not use up the
  // call stack.
  std::vector<Value> todo{root};
  while (!todo.empty()) {
    Value v = todo.back();
    todo.pop_back();
    // An object already seen is skipped, which is what ends the walk on a cycle.
    if (!v.isObject() || !seen.insert(v.asObject()).second) continue;
    reached.push_back(v.objectRef());
    forEachHeldValue(*v.asObject(), [&](const Value& item) { todo.push_back(item); });
  }
  return reached;
}

}  // namespace

void clearContents(Object& object) {
  class Clear final : public MutableObjectVisitor {
   public:
    void visit(Array& a) override { a.items().clear(); }
    void visit(PlainObject& p) override { p.clear(); }
    void visit(Dictionary& d) override { d.clear(); }
    void visit(Vector& v) override {
      // A fixed vector keeps its length; nulls release what its elements held.
      for (size_t i = 0; i < v.length(); ++i) v.set(i, Value::null());
    }
    void visit(Date&) override {}
    void visit(ByteArray&) override {}
    void visit(XML&) override {}
    void visit(FunctionObject&) override {}
    void visitInstance(Object& o) override {
      // Takes the same fields as forEachHeldValue: those with a setter that are not accessors.
      for (const Field* f : o.rtClass().fields())
        if (f->set && !f->accessor) f->set(o, Value::null());
    }
  } clear;
  object.accept(clear);
}

void replaceHeld(Object& object, const Object& from, const Value& to) {
  class Replace final : public MutableObjectVisitor {
   public:
    Replace(const Object& from, const Value& to) : m_from(from), m_to(to) {}
    void visit(Array& a) override {
      for (Value& v : a.items()) mend(v);
    }
    void visit(PlainObject& p) override {
      // The name is already present, so put overwrites the value in place and the list being
      // iterated neither grows nor moves.
      for (const auto& [name, value] : p.members())
        if (value.asObject() == &m_from) p.put(name, m_to);
    }
    void visit(Dictionary& d) override {
      // A key is part of the index: the entries are set again, in their order.
      std::vector<Dictionary::Entry> entries = d.entries();
      d.clear();
      for (auto& [key, value] : entries) {
        mend(key);
        mend(value);
        d.set(key, value);
      }
    }
    void visit(Vector& v) override {
      for (size_t i = 0; i < v.length(); ++i)
        if (v.items()[i].asObject() == &m_from) v.set(i, m_to);
    }
    void visit(Date&) override {}
    void visit(ByteArray&) override {}
    void visit(XML&) override {}
    void visit(FunctionObject&) override {}
    void visitInstance(Object& o) override {
      for (const Field* f : o.rtClass().fields())
        if (f->set && !f->accessor && f->get(o).asObject() == &m_from) f->set(o, m_to);
    }

   private:
    void mend(Value& v) const {
      // Compares identity, not content: an equal but separate object is left alone.
      if (v.asObject() == &m_from) v = m_to;
    }
    const Object& m_from;
    const Value& m_to;
  } replace(from, to);
  object.accept(replace);
}

void releaseGraph(const Value& root) {
  // The list is complete before the first object is emptied, and its references keep each object
  // alive until its turn, even when clearing an earlier one drops the last other reference.
  for (const auto& object : reachable(root)) clearContents(*object);
}

void releaseUnreachable(const Value& root, std::span<const Value> made) {
  // These pointers are only compared, never followed, so they need not keep the objects alive.
  std::unordered_set<const Object*> reached;
  for (const auto& object : reachable(root)) reached.insert(object.get());
  for (const Value& v : made)
    if (Object* o = v.asObject(); o && !reached.count(o)) clearContents(*o);
}

namespace {
// One list for the whole runtime, so that guards in nested toString calls of different objects see
// each other. It is unlocked, relying on the single thread.
std::vector<const Object*>& textInProgress() {
  static std::vector<const Object*> objects;
  return objects;
}
}  // namespace

TextCycleGuard::TextCycleGuard(const Object& object) {
  auto& objects = textInProgress();
  // Only the guard that added the object removes it; a guard for a recurrence leaves the outer
  // mark in place.
  m_entered = std::find(objects.begin(), objects.end(), &object) == objects.end();
  if (m_entered) objects.push_back(&object);
}

TextCycleGuard::~TextCycleGuard() {
  // Removes the last entry, so guards must end in reverse order of creation, as local variables
  // do.
  if (m_entered) textInProgress().pop_back();
}

}  // namespace rt
