// Dispatch over the runtime's value classes. Code that treats each kind of value its own way (the
// encoders, the object graph walks, copying) implements a visitor and calls `accept` once instead
// of testing the object against every class in turn. Every visit is pure, so a new value class
// makes each visitor decide what to do with it.
#pragma once

#include <type_traits>

namespace rt {

class Object;
class Array;
class PlainObject;
class Dictionary;
class Vector;
class Date;
class ByteArray;
class XML;
class FunctionObject;

// `O` is Object for a visitor that may change what it visits, const Object for one that reads.
template <typename O>
class BasicObjectVisitor {
  template <typename T>
  using As = std::conditional_t<std::is_const_v<O>, const T, T>;

 public:
  virtual ~BasicObjectVisitor() = default;
  virtual void visit(As<Array>& array) = 0;
  virtual void visit(As<PlainObject>& object) = 0;
  virtual void visit(As<Dictionary>& dictionary) = 0;
  virtual void visit(As<Vector>& vector) = 0;
  virtual void visit(As<Date>& date) = 0;
  virtual void visit(As<ByteArray>& bytes) = 0;
  virtual void visit(As<XML>& xml) = 0;
  virtual void visit(As<FunctionObject>& function) = 0;
  // Any other object: an instance of a class with declared fields.
  virtual void visitInstance(O& object) = 0;
};

using ObjectVisitor = BasicObjectVisitor<const Object>;
using MutableObjectVisitor = BasicObjectVisitor<Object>;

// The two `accept` overrides of a value class, which hand the object to the visitor as itself.
#define RT_ACCEPTS_VISITORS                                   \
  void accept(::rt::ObjectVisitor& visitor) const override {  \
    visitor.visit(*this);                                     \
  }                                                           \
  void accept(::rt::MutableObjectVisitor& visitor) override { \
    visitor.visit(*this);                                     \
  }

}  // namespace rt
