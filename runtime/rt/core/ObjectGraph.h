// Breaking up object graphs. Reference counting never frees a cycle, so code that drops a graph
// which may hold cycles (a half-built result of a failed read, a decoded graph a test throws
// away) empties its containers first.
#pragma once

#include <span>

#include "rt/core/Object.h"
#include "rt/core/Value.h"

namespace rt {

// Empties an array, plain object, dictionary or vector, and sets the writable declared fields of
// any other object to null; the object itself stays valid.
void clearContents(Object& object);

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
