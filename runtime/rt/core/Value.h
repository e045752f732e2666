// The dynamic value: undefined, null, boolean, int, uint, number, string (UTF-8) or an object.
// Conversions follow the runtime's semantics, which the framework relies on.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "rt/core/Object.h"
#include "rt/core/Ref.h"

namespace rt {

class Value {
 public:
  enum class Type : uint8_t { Undefined, Null, Boolean, Int, UInt, Number, String, Object };

  Value() = default;
  Value(std::nullptr_t) : m_data(Null{}) {}
  Value(bool b) : m_data(b) {}
  Value(int32_t i) : m_data(i) {}
  Value(uint32_t u) : m_data(u) {}
  Value(double d) : m_data(d) {}
  Value(float f) : m_data(static_cast<double>(f)) {}
  // Wider integers are kept as int where they fit and as number otherwise.
  template <typename I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, int32_t> &&
             !std::is_same_v<I, uint32_t> && !std::is_same_v<I, char>)
  Value(I i) {
    if (i >= static_cast<I>(0) ? static_cast<uint64_t>(i) <= INT32_MAX
                               : static_cast<int64_t>(i) >= INT32_MIN)
      m_data = static_cast<int32_t>(i);
    else
      m_data = static_cast<double>(i);
  }
  Value(const char* s) : m_data(std::in_place_type<std::string>, s) {}
  Value(std::string s) : m_data(std::in_place_type<std::string>, std::move(s)) {}
  Value(std::string_view s) : m_data(std::in_place_type<std::string>, s) {}
  template <typename T>
    requires std::derived_from<T, Object>
  Value(const Ref<T>& o) {
    if (o) m_data = Ref<Object>(o);
    else m_data = Null{};
  }
  template <typename T>
    requires std::derived_from<T, Object>
  Value(Ref<T>&& o) {
    if (o) m_data = Ref<Object>(std::move(o));
    else m_data = Null{};
  }
  // A raw object pointer is retained; null gives the null value.
  template <typename T>
    requires std::derived_from<T, Object>
  Value(T* o) : Value(rt::ref(o)) {}

  static Value undefined() { return Value(); }
  static Value null() { return Value(nullptr); }

  Type type() const { return static_cast<Type>(m_data.index()); }
  bool isUndefined() const { return type() == Type::Undefined; }
  bool isNull() const { return type() == Type::Null; }
  // Null or undefined.
  bool isNullish() const { return type() <= Type::Null; }
  bool isBoolean() const { return type() == Type::Boolean; }
  // Int, uint or number.
  bool isNumber() const { return type() >= Type::Int && type() <= Type::Number; }
  bool isString() const { return type() == Type::String; }
  bool isObject() const { return type() == Type::Object; }

  // Direct access; the caller has checked the type.
  bool asBool() const { return std::get<bool>(m_data); }
  const std::string& asString() const { return std::get<std::string>(m_data); }
  Object* asObject() const { return isObject() ? std::get<Ref<Object>>(m_data).get() : nullptr; }
  Ref<Object> objectRef() const { return isObject() ? std::get<Ref<Object>>(m_data) : nullptr; }
  // The object as a T, or null when the value holds no T.
  template <typename T>
  Ref<T> as() const {
    return Ref<T>::retainOf(dynamic_cast<T*>(asObject()));
  }
  template <typename T>
  T* asPtr() const {
    return dynamic_cast<T*>(asObject());
  }

  double toNumber() const;
  int32_t toInt32() const;
  uint32_t toUint32() const;
  bool toBoolean() const;
  std::string toString() const;
  // The runtime's `typeof`: "undefined", "object", "boolean", "number", "string", "function".
  std::string typeOf() const;

  // `==`: 1 equals "1", null equals undefined, objects by identity.
  bool looseEquals(const Value& other) const;
  // `===`: same kind of value (all numbers are one kind) and same value; NaN is unequal to itself.
  bool strictEquals(const Value& other) const;
  bool operator==(const Value& other) const { return strictEquals(other); }

 private:
  struct Null {};
  std::variant<std::monostate, Null, bool, int32_t, uint32_t, double, std::string, Ref<Object>>
      m_data;
};

}  // namespace rt
