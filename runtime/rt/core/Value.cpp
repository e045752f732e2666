/*
 * Converts a dynamic value to a number, truth value or text by switching on its type tag, and
 * compares values on top of those conversions. Objects answer through their own toNumber and
 * toString, so a conversion or a loose comparison can run code of the object's class. strictEquals
 * converts only between the number types; looseEquals deals with mixed kinds and hands matching
 * ones to strictEquals.
 */
#include "rt/core/Value.h"

#include <cmath>
#include <limits>

#include "rt/core/NumberText.h"

namespace rt {

// Defined with FunctionObject.
bool isFunctionObject(const Object* o);

double Value::toNumber() const {
  switch (type()) {
    case Type::Undefined:
      return std::numeric_limits<double>::quiet_NaN();
    case Type::Null:
      return 0;
    case Type::Boolean:
      return asBool() ? 1 : 0;
    case Type::Int:
      return m_int;
    case Type::UInt:
      return m_uint;
    case Type::Number:
      return m_number;
    case Type::String:
      return stringToNumber(asString());
    case Type::Object:
      return asObject()->toNumber();
  }
  return 0;
}

int32_t Value::toInt32() const {
  // The other types go through double, which holds every 32-bit integer exactly, so a uint loses
  // nothing on the way.
  if (type() == Type::Int) return m_int;
  return rt::toInt32(toNumber());
}

uint32_t Value::toUint32() const {
  if (type() == Type::UInt) return m_uint;
  return rt::toUint32(toNumber());
}

bool Value::toBoolean() const {
  switch (type()) {
    case Type::Undefined:
    case Type::Null:
      return false;
    case Type::Boolean:
      return asBool();
    case Type::Int:
      return m_int != 0;
    case Type::UInt:
      return m_uint != 0;
    case Type::Number: {
      double d = m_number;
      // NaN compares unequal to 0, so without its own test it would count as true.
      return d != 0 && !std::isnan(d);
    }
    case Type::String:
      // Only the length counts: the text "0" is true, although the number 0 is false.
      return !asString().empty();
    case Type::Object:
      return true;
  }
  return false;
}

std::string Value::toString() const {
  switch (type()) {
    case Type::Undefined:
      return "undefined";
    case Type::Null:
      return "null";
    case Type::Boolean:
      return asBool() ? "true" : "false";
    case Type::Int:
      return std::to_string(m_int);
    case Type::UInt:
      return std::to_string(m_uint);
    case Type::Number:
      return numberToString(m_number);
    case Type::String:
      return std::string(asString());
    case Type::Object:
      return asObject()->toString();
  }
  return {};
}

std::string Value::typeOf() const {
  switch (type()) {
    case Type::Undefined:
      return "undefined";
    case Type::Null:
      return "object";
    case Type::Boolean:
      return "boolean";
    case Type::Int:
    case Type::UInt:
    case Type::Number:
      return "number";
    case Type::String:
      return "string";
    case Type::Object:
      return isFunctionObject(asObject()) ? "function" : "object";
  }
  return {};
}

bool Value::strictEquals(const Value& other) const {
  // Must precede the type check: Int 1 and Number 1.0 carry different tags but are equal here.
  if (isNumber() && other.isNumber()) return toNumber() == other.toNumber();
  if (type() != other.type()) return false;
  switch (type()) {
    case Type::Undefined:
    case Type::Null:
      return true;
    case Type::Boolean:
      return asBool() == other.asBool();
    case Type::String:
      return asString() == other.asString();
    case Type::Object:
      return asObject() == other.asObject();
    default:
      return false;
  }
}

bool Value::looseEquals(const Value& other) const {
  // Null and undefined equal each other and nothing else. Settling them first keeps null unequal
  // to 0, although null's toNumber() gives 0.
  if (isNullish() || other.isNullish()) return isNullish() && other.isNullish();
  if (type() == other.type() || (isNumber() && other.isNumber())) return strictEquals(other);
  if (isObject() && other.isObject()) return asObject() == other.asObject();
  // One side is a primitive: compare texts when both are (or become) strings, else numbers.
  if (isObject()) return Value(toString()).looseEquals(other);
  // The text replaces the object, so the next call meets no object and the recursion ends. For
  // example, 5 against an object whose text is "5" becomes 5 against "5", then 5 == 5.
  if (other.isObject()) return looseEquals(Value(other.toString()));
  if (isString() && other.isString()) return asString() == other.asString();
  return toNumber() == other.toNumber();
}

}  // namespace rt
