// Strong and weak references to rt::Object, and rt::make, which adopts a new object's first
// reference.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "rt/core/Object.h"

namespace rt {

// Raises the rt::TypeError of a dereferenced empty reference; kept out of line so that the check
// costs one predictable branch where a reference is used.
[[noreturn]] void raiseEmptyReference();

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const Ref& other) : m_ptr(other.m_ptr) { retain(); }
  Ref(Ref&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : m_ptr(other.get()) { retain(); }
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& other)
  noexcept : m_ptr(other.leak()) {}
  ~Ref() { release(); }

  Ref& operator=(Ref other) noexcept {
    std::swap(m_ptr, other.m_ptr);
    return *this;
  }

  // Takes over a reference the caller already owns (a new object's first one).
  static Ref adopt(T* ptr) {
    Ref r;
    r.m_ptr = ptr;
    return r;
  }
  // Adds a reference to an object that is already owned elsewhere.
  static Ref retainOf(T* ptr) {
    Ref r;
    r.m_ptr = ptr;
    r.retain();
    return r;
  }

  T* get() const { return m_ptr; }
  // The object; an empty reference raises instead of being dereferenced.
  T* operator->() const {
    if (!m_ptr) [[unlikely]]
      raiseEmptyReference();
    return m_ptr;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return m_ptr != nullptr; }
  void reset() { Ref().swap(*this); }
  void swap(Ref& other) noexcept { std::swap(m_ptr, other.m_ptr); }
  // Gives up ownership without releasing.
  T* leak() { return std::exchange(m_ptr, nullptr); }

  template <typename U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const Object*>(m_ptr) == static_cast<const Object*>(other.get());
  }
  bool operator==(std::nullptr_t) const { return m_ptr == nullptr; }

 private:
  void retain() {
    if (m_ptr) static_cast<const Object*>(m_ptr)->ref();
  }
  void release() {
    if (m_ptr) static_cast<const Object*>(m_ptr)->unref();
  }
  T* m_ptr = nullptr;
};

// A strong reference to an object that is already owned elsewhere (for example `this`).
template <typename T>
Ref<T> ref(T* ptr) {
  return Ref<T>::retainOf(ptr);
}

// Creates an object and adopts its first reference.
template <typename T, typename... Args>
Ref<T> make(Args&&... args) {
  Ref<T> r = Ref<T>::adopt(new T(std::forward<Args>(args)...));
  r->didConstruct();
  return r;
}

// Checked downcast; null when the object is not a T.
template <typename T, typename U>
Ref<T> cast(const Ref<U>& from) {
  return Ref<T>::retainOf(dynamic_cast<T*>(from.get()));
}

template <typename T>
class Weak {
 public:
  Weak() = default;
  Weak(std::nullptr_t) {}
  Weak(const T* object) { assign(object); }
  template <typename U>
  requires std::is_convertible_v<U*, T*> Weak(const Ref<U>& strong) { assign(strong.get()); }
  Weak(const Weak& other) : m_link(other.m_link) {
    if (m_link) m_link->ref();
  }
  Weak(Weak&& other) noexcept : m_link(std::exchange(other.m_link, nullptr)) {}
  ~Weak() {
    if (m_link) m_link->unref();
  }
  Weak& operator=(Weak other) noexcept {
    std::swap(m_link, other.m_link);
    return *this;
  }

  // A strong reference while the object lives, else null.
  Ref<T> lock() const { return Ref<T>::retainOf(get()); }
  // The object while it lives, else null; not an owning reference.
  T* get() const {
    Object* o = m_link ? m_link->object() : nullptr;
    return o ? static_cast<T*>(o) : nullptr;
  }
  bool expired() const { return get() == nullptr; }

 private:
  void assign(const T* object) {
    if (!object) return;
    m_link = static_cast<const Object*>(object)->weakLink();
    m_link->ref();
  }
  WeakLink* m_link = nullptr;
};

}  // namespace rt

template <typename T>
struct std::hash<rt::Ref<T>> {
  size_t operator()(const rt::Ref<T>& r) const noexcept {
    return std::hash<const void*>()(r.get());
  }
};
