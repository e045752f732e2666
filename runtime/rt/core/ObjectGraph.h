// Walking and breaking up object graphs. Reference counting never frees a cycle: the cycle
// collector frees cycles of containers, and code that drops a graph which may hold cycles (a
// half-built result of a failed read) can also empty its containers at once.
#pragma once

#include <span>

#include "rt/core/Array.h"
#include "rt/core/Class.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Object.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Value.h"
#include "rt/core/Vector.h"

namespace rt {

// Calls `each` with every value an object holds directly: the elements of an array or vector,
// the member values of a plain object, the keys and values of a dictionary, the writable declared
// fields of any other object. Dates, byte buffers, XML values and functions hold none.
template <typename F>
void forEachHeldValue(const Object& object, F&& each) {
  class Walk final : public ObjectVisitor {
   public:
    explicit Walk(F& f) : m_each(f) {}
    void visit(const Array& a) override {
      for (const Value& v : a.items()) m_each(v);
    }
    void visit(const PlainObject& p) override {
      for (const auto& member : p.members()) m_each(member.second);
    }
    void visit(const Dictionary& d) override {
      for (const auto& [key, value] : d.entries()) {
        m_each(key);
        m_each(value);
      }
    }
    void visit(const Vector& v) override {
      for (const Value& item : v.items()) m_each(item);
    }
    void visit(const Date&) override {}
    void visit(const ByteArray&) override {}
    void visit(const XML&) override {}
    void visit(const FunctionObject&) override {}
    void visitInstance(const Object& o) override {
      for (const Field* f : o.rtClass().fields())
        if (f->set && !f->accessor) m_each(f->get(o));
    }

   private:
    F& m_each;
  };
  Walk walk(each);
  object.accept(walk);
}

// Empties an array, plain object, dictionary or vector, and sets the writable declared fields of
// any other object to null; the object itself stays valid.
void clearContents(Object& object);

// Makes every value that `object` holds directly and that is `from` hold `to` instead: a reader
// that replaces an object it has handed out (a mixed array that turns out to be a plain object)
// mends what refers to the first one.
void replaceHeld(Object& object, const Object& from, const Value& to);

// clearContents of every object reachable from `root`.
void releaseGraph(const Value& root);

// clearContents of every object in `made` that `root` does not reach: what a reader built and
// then dropped (a value replaced by a later one of the same name) may still hold a cycle.
void releaseUnreachable(const Value& root, std::span<const Value> made);

// Marks an object whose text form is being built while it lives. A container that holds itself
// (directly or through others) reads as "" where it recurs, instead of recursing without end.
class TextCycleGuard {
 public:
  explicit TextCycleGuard(const Object& object);
  ~TextCycleGuard();
  TextCycleGuard(const TextCycleGuard&) = delete;
  TextCycleGuard& operator=(const TextCycleGuard&) = delete;
  // False when the object's text was already being built (a cycle).
  bool entered() const { return m_entered; }

 private:
  bool m_entered;
};

}  // namespace rt
