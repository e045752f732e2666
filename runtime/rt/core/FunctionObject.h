// A function held in a dynamic value.
#pragma once

#include "rt/core/Fn.h"
#include "rt/core/Object.h"

namespace rt {

class FunctionObject : public Object {
 public:
  RT_ACCEPTS_VISITORS

  explicit FunctionObject(Fn fn) : m_fn(std::move(fn)) {}
  const Fn& fn() const { return m_fn; }
  Value call(Args args = {}) const { return m_fn.call(args); }
  std::string toString() const override { return "function Function() {}"; }

 private:
  Fn m_fn;
};

// A value holding the function.
inline Value functionValue(Fn fn) {
  return Value(make<FunctionObject>(std::move(fn)));
}

// The function a value holds, or an empty function.
inline Fn functionOf(const Value& v) {
  auto* f = v.asPtr<FunctionObject>();
  return f ? f->fn() : Fn();
}

}  // namespace rt
