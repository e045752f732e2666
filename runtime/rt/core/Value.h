// The dynamic value: undefined, null, boolean, int, uint, number, string (UTF-8) or an object.
// Conversions follow the runtime's semantics, which the framework relies on.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "rt/core/Object.h"
#include "rt/core/Ref.h"
#include "rt/core/SharedString.h"
#include "rt/core/SmallBlockPool.h"

namespace rt {

class Value {
 public:
  enum class Type : uint8_t { Undefined, Null, Boolean, Int, UInt, Number, String, Object };

  Value() {}
  Value(std::nullptr_t) : m_type(Type::Null) {}
  // Narrow payloads are written as the whole word (read back through their own member), so that
  // moving the value right after reads what one store wrote.
  Value(bool b) : m_type(Type::Boolean), m_word(b) {}
  Value(int32_t i) : m_type(Type::Int), m_word(static_cast<uint32_t>(i)) {}
  Value(uint32_t u) : m_type(Type::UInt), m_word(u) {}
  Value(double d) : m_type(Type::Number), m_number(d) {}
  Value(float f) : Value(static_cast<double>(f)) {}
  // Wider integers are kept as int where they fit and as number otherwise.
  template <typename I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, int32_t> &&
           !std::is_same_v<I, uint32_t> && !std::is_same_v<I, char>) Value(I i) {
    if (i >= static_cast<I>(0) ? static_cast<uint64_t>(i) <= INT32_MAX
                               : static_cast<int64_t>(i) >= INT32_MIN) {
      m_type = Type::Int;
      m_word = static_cast<uint32_t>(static_cast<int32_t>(i));
    } else {
      m_type = Type::Number;
      m_number = static_cast<double>(i);
    }
  }
  Value(const char* s) : Value(SharedString(s)) {}
  Value(const std::string& s) : Value(SharedString(s)) {}
  Value(std::string_view s) : Value(SharedString(s)) {}
  Value(SharedString s) : m_type(Type::String), m_text(std::move(s)) {}
  template <typename T>
  requires std::derived_from<T, Object> Value(const Ref<T>& o) : Value(o.get()) {}
  template <typename T>
  requires std::derived_from<T, Object> Value(Ref<T>&& o) {
    if (T* p = o.leak()) {
      m_type = Type::Object;
      m_object = p;
    } else {
      m_type = Type::Null;
    }
  }
  // A raw object pointer is retained; null gives the null value.
  template <typename T>
  requires std::derived_from<T, Object> Value(T* o) {
    if (o) {
      o->ref();
      m_type = Type::Object;
      m_object = o;
    } else {
      m_type = Type::Null;
    }
  }

  Value(const Value& other) : m_type(other.m_type) {
    if (m_type == Type::String) {
      new (&m_text) SharedString(other.m_text);
    } else {
      std::memcpy(&m_word, &other.m_word, sizeof m_word);
      if (m_type == Type::Object) m_object->ref();
    }
  }
  // Moving copies the payload's bytes (a text handle is only a pointer's bits, so it moves by
  // copying) and leaves the source undefined.
  Value(Value&& other) noexcept : m_type(other.m_type) {
    std::memcpy(&m_word, &other.m_word, sizeof m_word);
    other.m_type = Type::Undefined;
  }
  Value& operator=(const Value& other) {
    Value copy(other);
    swap(copy);
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    Value taken(std::move(other));
    swap(taken);
    return *this;
  }
  ~Value() { release(); }
  void swap(Value& other) noexcept {
    Value taken(std::move(other));
    std::memcpy(&other.m_word, &m_word, sizeof m_word);
    other.m_type = m_type;
    std::memcpy(&m_word, &taken.m_word, sizeof m_word);
    m_type = std::exchange(taken.m_type, Type::Undefined);
  }

  static Value undefined() { return Value(); }
  static Value null() { return Value(nullptr); }

  Type type() const { return m_type; }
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
  bool asBool() const { return m_bool; }
  // The text stays valid while this value lives unchanged.
  std::string_view asString() const { return m_text.view(); }
  // The text's shared handle, for tables that keep texts without copying them.
  const SharedString& asSharedString() const { return m_text; }
  Object* asObject() const { return isObject() ? m_object : nullptr; }
  Ref<Object> objectRef() const { return Ref<Object>::retainOf(asObject()); }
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
  // Drops the reference held to a shared text or an object.
  void release() {
    if (m_type == Type::String)
      m_text.~SharedString();
    else if (m_type == Type::Object)
      m_object->unref();
  }

  // Every alternative fits in one word, so a value is two words and moves as plain bytes.
  Type m_type = Type::Undefined;
  union {
    uint64_t m_word = 0;
    bool m_bool;
    int32_t m_int;
    uint32_t m_uint;
    double m_number;
    SharedString m_text;
    Object* m_object;
  };
};

static_assert(sizeof(Value) == 2 * sizeof(void*));

}  // namespace rt

// Lists of values (array items, argument lists) take their memory from the small-block pool:
// decoded data makes several small arrays per record, and malloc's bookkeeping would cost more
// than filling them. Specialising the standard allocator keeps std::vector<rt::Value> the type
// that every interface names. Lists longer than the pool's blocks still go to operator new.
template <>
struct std::allocator<rt::Value> {
  using value_type = rt::Value;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using propagate_on_container_move_assignment = std::true_type;
  using is_always_equal = std::true_type;

  constexpr allocator() noexcept = default;
  constexpr allocator(const allocator&) noexcept = default;
  constexpr allocator& operator=(const allocator&) noexcept = default;
  template <typename U>
  constexpr allocator(const std::allocator<U>&) noexcept {}

  rt::Value* allocate(size_type n) {
    if (n > SIZE_MAX / sizeof(rt::Value)) throw std::bad_array_new_length();
    return static_cast<rt::Value*>(rt::SmallBlockPool::allocate(n * sizeof(rt::Value)));
  }
  void deallocate(rt::Value* p, size_type n) noexcept {
    rt::SmallBlockPool::release(p, n * sizeof(rt::Value));
  }

  friend constexpr bool operator==(const allocator&, const allocator&) noexcept { return true; }
};
