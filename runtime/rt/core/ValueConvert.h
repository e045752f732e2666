// Conversions between C++ types and rt::Value, used by typed function adaptors and by class
// fields: `fromValue<T>(v)` reads a value as T with the runtime's conversions, `toValue(x)` boxes a
// result, and `typeNameOf<T>()` is the declared type name a field of type T reports (a text that
// lives as long as the class it names).
#pragma once

#include <string>
#include <type_traits>

#include "rt/core/Value.h"

namespace rt {

class Class;
const Class& classOfType(const std::type_info& type);
const std::string& qualifiedNameOf(const Class& c);

template <typename T>
struct ValueTraits;

template <>
struct ValueTraits<Value> {
  static Value from(const Value& v) { return v; }
  static const std::string& typeName() {
    static const std::string name = "*";
    return name;
  }
};
template <>
struct ValueTraits<bool> {
  static bool from(const Value& v) { return v.toBoolean(); }
  static const std::string& typeName() {
    static const std::string name = "Boolean";
    return name;
  }
};
template <>
struct ValueTraits<int32_t> {
  static int32_t from(const Value& v) { return v.toInt32(); }
  static const std::string& typeName() {
    static const std::string name = "int";
    return name;
  }
};
template <>
struct ValueTraits<uint32_t> {
  static uint32_t from(const Value& v) { return v.toUint32(); }
  static const std::string& typeName() {
    static const std::string name = "uint";
    return name;
  }
};
template <>
struct ValueTraits<double> {
  static double from(const Value& v) { return v.toNumber(); }
  static const std::string& typeName() {
    static const std::string name = "Number";
    return name;
  }
};
template <>
struct ValueTraits<float> {
  static float from(const Value& v) { return static_cast<float>(v.toNumber()); }
  static const std::string& typeName() {
    static const std::string name = "Number";
    return name;
  }
};
template <>
struct ValueTraits<std::string> {
  // null and undefined read as "" would hide mistakes; the runtime reads them as "null" only when
  // coerced explicitly, and a String field assigned null holds null. We keep the text form.
  static std::string from(const Value& v) { return v.isNullish() ? std::string() : v.toString(); }
  static const std::string& typeName() {
    static const std::string name = "String";
    return name;
  }
};
template <typename T>
requires std::derived_from<T, Object>
struct ValueTraits<Ref<T>> {
  static Ref<T> from(const Value& v) { return v.as<T>(); }
  static const std::string& typeName() { return qualifiedNameOf(classOfType(typeid(T))); }
};
template <typename T>
requires std::derived_from<T, Object>
struct ValueTraits<T*> {
  static T* from(const Value& v) { return v.asPtr<T>(); }
  static const std::string& typeName() { return qualifiedNameOf(classOfType(typeid(T))); }
};

template <typename T>
using ValueBare = std::remove_cvref_t<T>;

template <typename T>
ValueBare<T> fromValue(const Value& v) {
  return ValueTraits<ValueBare<T>>::from(v);
}

template <typename T>
const std::string& typeNameOf() {
  return ValueTraits<ValueBare<T>>::typeName();
}

template <typename T>
Value toValue(T&& x) {
  return Value(std::forward<T>(x));
}

}  // namespace rt
