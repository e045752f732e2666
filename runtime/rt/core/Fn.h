// Function values with identity. Callbacks are registered, replaced and removed by identity, so a
// binding of an object's member compares equal to any other binding of the same object and member,
// while a lambda is equal only to itself (and its copies). A call takes its arguments as a list of
// Values; typed callables are adapted: each parameter reads its argument with the runtime's
// conversions (a missing argument is undefined) and an object parameter `T&` must be given a T.
// A weak binding holds its owner weakly and silently does nothing once the owner is gone.
#pragma once

#include <array>
#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "rt/core/Error.h"
#include "rt/core/Event.h"
#include "rt/core/Ref.h"
#include "rt/core/Value.h"
#include "rt/core/ValueConvert.h"

namespace rt {

using Args = std::span<const Value>;

namespace detail {

// The object as a T, or null. Listeners are called with the same dynamic type over and over, so
// the last type seen and its offset are cached per T, which saves a dynamic_cast per call. (The
// runtime is single-threaded; so is this cache.)
template <typename T>
T* downcast(Object* o) {
  static const std::type_info* cachedType = nullptr;
  static std::ptrdiff_t cachedOffset = 0;
  if (!o) return nullptr;
  const std::type_info* type = &typeid(*o);
  if (type == cachedType) return reinterpret_cast<T*>(reinterpret_cast<char*>(o) + cachedOffset);
  T* t = dynamic_cast<T*>(o);
  if (t) {
    cachedType = type;
    cachedOffset = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(o);
  }
  return t;
}

// The argument object as a P, or null. An event given to a parameter that every event is (Event
// itself or a base of it) passes as it is, without a check.
template <typename P>
P* objectAs(Object& o) {
  return downcast<P>(&o);
}
template <typename P>
P* objectAs(Event& e) {
  if constexpr (std::is_base_of_v<P, Event>)
    return &e;
  else
    return downcast<P>(&e);
}

// Reads argument I for a parameter of type P.
template <typename P>
decltype(auto) argAs(Args args, size_t i) {
  static const Value missing;
  const Value& v = i < args.size() ? args[i] : missing;
  using Bare = std::remove_cvref_t<P>;
  if constexpr (std::is_lvalue_reference_v<P> && std::is_base_of_v<Object, Bare>) {
    Bare* p = downcast<Bare>(v.asObject());
    if (!p)
      throw TypeError("Argument " + std::to_string(i + 1) + " is not a " + typeid(Bare).name());
    return static_cast<P>(*p);
  } else if constexpr (std::is_same_v<Bare, Value>) {
    return static_cast<const Value&>(v);
  } else {
    return fromValue<Bare>(v);
  }
}

template <typename Sig>
struct Signature;
template <typename R, typename... A>
struct Signature<R(A...)> {
  using Result = R;
  using Params = std::tuple<A...>;
  static constexpr bool raw =
      sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, Args> && ...);
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...)> : Signature<R(A...)> {};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) const> : Signature<R(A...)> {};
template <typename R, typename... A>
struct Signature<R (*)(A...)> : Signature<R(A...)> {};

// The object type T of a signature that takes exactly one `T&` (T an rt::Object), else void.
template <typename Sig>
struct SingleObjectParam {
  using type = void;
};
template <typename R, typename A>
requires(std::is_lvalue_reference_v<A>&&
             std::is_base_of_v<Object, std::remove_cvref_t<A>>) struct SingleObjectParam<R(A)> {
  using type = std::remove_cvref_t<A>;
};
template <typename C, typename R, typename A>
struct SingleObjectParam<R (C::*)(A)> : SingleObjectParam<R(A)> {};
template <typename C, typename R, typename A>
struct SingleObjectParam<R (C::*)(A) const> : SingleObjectParam<R(A)> {};

template <typename F>
struct CallableSignature : Signature<decltype(&F::operator())> {};
template <typename R, typename... A>
struct CallableSignature<R (*)(A...)> : Signature<R(A...)> {};

// Calls f with args converted to its parameters and boxes the result.
template <typename Sig, typename Invoke>
Value invokeAdapted(Invoke&& invoke, Args args) {
  using S = Signature<Sig>;
  if constexpr (S::raw) {
    if constexpr (std::is_void_v<typename S::Result>) {
      invoke(args);
      return Value();
    } else {
      return toValue(invoke(args));
    }
  } else {
    return [&]<size_t... I>(std::index_sequence<I...>)->Value {
      using Params = typename S::Params;
      if constexpr (std::is_void_v<typename S::Result>) {
        invoke(argAs<std::tuple_element_t<I, Params>>(args, I)...);
        return Value();
      } else {
        return toValue(invoke(argAs<std::tuple_element_t<I, Params>>(args, I)...));
      }
    }
    (std::make_index_sequence<std::tuple_size_v<typename S::Params>>());
  }
}

class FnImpl {
 public:
  virtual ~FnImpl() = default;
  virtual Value invoke(Args args) const = 0;
  // Calls with one object argument, already boxed in `boxed`; callables that take one `T&` skip
  // the box (dispatchers call every listener this way).
  virtual void invokeWithObject(Object&, const Value& boxed) const { invoke(Args(&boxed, 1)); }
  // The same for an event, which callables taking `Event&` receive without a type check.
  virtual void invokeWithEvent(Event& e, const Value& boxed) const { invokeWithObject(e, boxed); }
  // Calls without arguments, dropping the result (the frame drivers' calls). The call goes
  // through a pointer held in the binding, one load fewer than a virtual call.
  void run() const { m_run(*this); }
  // The same, for a caller that keeps this binding alive until the call returns (a frame pass
  // keeps its entries): a member binding, which holds its object, need not hold it again.
  void runKept() const { m_runKept(*this); }
  virtual bool sameAs(const FnImpl& other) const { return this == &other; }
  virtual size_t hash() const { return std::hash<const void*>()(this); }
  // The object a member binding calls, while it lives.
  virtual Object* owner() const { return nullptr; }
  // False once a weak binding's owner is gone.
  virtual bool alive() const { return true; }
  // The same binding holding its owner weakly (itself for lambdas).
  virtual FnImpl* weakened() const { return nullptr; }

  void ref() const { ++m_refs; }
  void unref() const {
    if (--m_refs == 0) delete this;
  }
  // True for bindings that hold their owner weakly (only those can stop being alive).
  bool holdsWeakly() const { return m_weak; }

 protected:
  using Runner = void (*)(const FnImpl&);

 private:
  mutable uint32_t m_refs = 1;

 protected:
  // After the count, with which it shares a word.
  bool m_weak = false;
  Runner m_run = [](const FnImpl& f) { f.invoke({}); };
  // run() for a caller that keeps the binding alive: m_run unless a binding has a cheaper way.
  Runner m_runKept = m_run;
};

template <typename F>
class LambdaFn final : public FnImpl {
 public:
  explicit LambdaFn(F f) : m_f(std::move(f)) {
    using Params = typename Signature<decltype(&F::operator())>::Params;
    if constexpr (std::tuple_size_v<Params> == 0)
      m_run = m_runKept = [](const FnImpl& self) { static_cast<const LambdaFn&>(self).m_f(); };
  }
  Value invoke(Args args) const override {
    using Sig = decltype(&F::operator());
    return invokeAdapted<Sig>(m_f, args);
  }
  void invokeWithObject(Object& o, const Value& boxed) const override { callWith(o, boxed); }
  void invokeWithEvent(Event& e, const Value& boxed) const override { callWith(e, boxed); }

 private:
  template <typename O>
  void callWith(O& o, const Value& boxed) const {
    using T = typename SingleObjectParam<decltype(&F::operator())>::type;
    if constexpr (!std::is_void_v<T>) {
      if (T* t = objectAs<T>(o)) {
        m_f(*t);
        return;
      }
    }
    invoke(Args(&boxed, 1));
  }

  F m_f;
};

// A plain function; equal to any other binding of the same function.
template <typename R, typename... A>
class FunctionPtrFn final : public FnImpl {
 public:
  using Ptr = R (*)(A...);
  explicit FunctionPtrFn(Ptr f) : m_f(f) {}
  Value invoke(Args args) const override { return invokeAdapted<Ptr>(m_f, args); }
  bool sameAs(const FnImpl& other) const override {
    auto* o = dynamic_cast<const FunctionPtrFn*>(&other);
    return o && o->m_f == m_f;
  }
  size_t hash() const override {
    return std::hash<const void*>()(reinterpret_cast<const void*>(m_f));
  }

 private:
  Ptr m_f;
};

// Identity of a member binding: object address, member pointer bytes and type. The bytes are also
// the member that the binding calls.
class MemberFnBase : public FnImpl {
 public:
  bool sameAs(const FnImpl& other) const override {
    if (this == &other) return true;
    auto* o = dynamic_cast<const MemberFnBase*>(&other);
    const Object* mine = owner();
    return o && mine && mine == o->owner() && *m_memberType == *o->m_memberType &&
           std::memcmp(m_member.data(), o->m_member.data(), m_member.size()) == 0;
  }
  size_t hash() const override { return std::hash<const void*>()(owner()); }

 protected:
  template <typename M>
  void setMember(M member) {
    static_assert(sizeof(M) <= sizeof(m_member));
    std::memcpy(m_member.data(), &member, sizeof(M));
    m_memberType = &typeid(M);
  }
  template <typename M>
  M member() const {
    M m;
    std::memcpy(&m, m_member.data(), sizeof(M));
    return m;
  }
  std::array<unsigned char, 2 * sizeof(void*)> m_member{};
  const std::type_info* m_memberType = nullptr;
};

// Calls `self.*member(o)` when the member takes one object parameter that `o` is; false otherwise.
template <typename T, typename M, typename O>
bool callObjectMember(T& self, M member, O& o) {
  using P = typename SingleObjectParam<M>::type;
  if constexpr (!std::is_void_v<P>) {
    if (P* p = objectAs<P>(o)) {
      (self.*member)(*p);
      return true;
    }
  }
  return false;
}

template <typename T, typename M>
class StrongMemberFn;

template <typename T, typename M>
class WeakMemberFn final : public MemberFnBase {
 public:
  WeakMemberFn(T* object, M member) : m_object(object) {
    setMember(member);
    m_weak = true;
  }
  Value invoke(Args args) const override {
    Ref<T> self = m_object.lock();  // keeps the owner alive while its member runs
    if (!self) return Value();
    return invokeAdapted<M>(
        [&, m = member<M>()](auto&&... a) -> decltype(auto) {
          return ((*self).*m)(std::forward<decltype(a)>(a)...);
        },
        args);
  }
  void invokeWithObject(Object& o, const Value& boxed) const override { callWith(o, boxed); }
  void invokeWithEvent(Event& e, const Value& boxed) const override { callWith(e, boxed); }
  Object* owner() const override { return m_object.get(); }
  bool alive() const override { return m_object.get() != nullptr; }
  FnImpl* weakened() const override {
    ref();
    return const_cast<WeakMemberFn*>(this);
  }

 private:
  template <typename O>
  void callWith(O& o, const Value& boxed) const {
    Ref<T> self = m_object.lock();
    if (!self) return;
    if (!callObjectMember(*self, member<M>(), o)) invoke(Args(&boxed, 1));
  }

  Weak<T> m_object;
};

template <typename T, typename M>
class StrongMemberFn final : public MemberFnBase {
 public:
  StrongMemberFn(T* object, M member) : m_object(rt::ref(object)) {
    setMember(member);
    // A member without parameters runs straight, with no argument list or result to build. run()
    // holds the object for the call, which may release this binding; runKept() need not.
    if constexpr (std::tuple_size_v<typename Signature<M>::Params> == 0) {
      m_run = [](const FnImpl& f) {
        auto& binding = static_cast<const StrongMemberFn&>(f);
        Ref<T> self = binding.m_object;
        ((*self).*binding.template member<M>())();
      };
      m_runKept = [](const FnImpl& f) {
        auto& binding = static_cast<const StrongMemberFn&>(f);
        ((*binding.m_object).*binding.template member<M>())();
      };
    }
  }
  Value invoke(Args args) const override {
    Ref<T> self = m_object;
    return invokeAdapted<M>(
        [&, m = member<M>()](auto&&... a) -> decltype(auto) {
          return ((*self).*m)(std::forward<decltype(a)>(a)...);
        },
        args);
  }
  void invokeWithObject(Object& o, const Value& boxed) const override { callWith(o, boxed); }
  void invokeWithEvent(Event& e, const Value& boxed) const override { callWith(e, boxed); }
  Object* owner() const override { return m_object.get(); }
  FnImpl* weakened() const override { return new WeakMemberFn<T, M>(m_object.get(), member<M>()); }

 private:
  template <typename O>
  void callWith(O& o, const Value& boxed) const {
    Ref<T> self = m_object;
    if (!callObjectMember(*self, member<M>(), o)) invoke(Args(&boxed, 1));
  }

  Ref<T> m_object;
};

}  // namespace detail

class Fn {
 public:
  Fn() = default;
  Fn(std::nullptr_t) {}
  // Any callable: a lambda or a plain function. Equal only to itself and its copies.
  template <typename F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, Fn> && std::is_class_v<std::remove_cvref_t<F>>)
      Fn(F&& f)
      : m_impl(new detail::LambdaFn<std::remove_cvref_t<F>>(std::forward<F>(f))) {}
  template <typename R, typename... A>
  Fn(R (*f)(A...)) : m_impl(new detail::FunctionPtrFn<R, A...>(f)) {}
  // A member of an object, held strongly.
  template <typename T, typename M>
  requires std::is_member_function_pointer_v<M> Fn(T* object, M member)
      : m_impl(new detail::StrongMemberFn<T, M>(object, member)) {}
  template <typename T, typename M>
  requires std::is_member_function_pointer_v<M> Fn(const Ref<T>& object, M member)
      : Fn(object.get(), member) {}

  // A member of an object, held weakly: calls do nothing once the object is gone.
  template <typename T, typename M>
  static Fn weak(T* object, M member) {
    Fn f;
    f.m_impl = new detail::WeakMemberFn<T, M>(object, member);
    return f;
  }

  Fn(const Fn& o) : m_impl(o.m_impl) {
    if (m_impl) m_impl->ref();
  }
  Fn(Fn&& o) noexcept : m_impl(std::exchange(o.m_impl, nullptr)) {}
  Fn& operator=(Fn o) noexcept {
    std::swap(m_impl, o.m_impl);
    return *this;
  }
  ~Fn() {
    if (m_impl) m_impl->unref();
  }

  // Calls with a list of arguments; an empty function returns undefined.
  Value call(Args args = {}) const { return m_impl ? m_impl->invoke(args) : Value(); }
  // Calls with one object argument that the caller has also boxed (the dispatchers' fast path).
  void callWithObject(Object& object, const Value& boxed) const {
    if (m_impl) m_impl->invokeWithObject(object, boxed);
  }
  // The same for an event: listeners taking `Event&` are called without a type check.
  void callWithEvent(Event& event, const Value& boxed) const {
    if (m_impl) m_impl->invokeWithEvent(event, boxed);
  }
  // Calls without arguments and drops the result (cheaper than call() for callbacks).
  void run() const {
    if (m_impl) m_impl->run();
  }
  // The same, for a caller that keeps this function alive until the call returns.
  void runKept() const {
    if (m_impl) m_impl->runKept();
  }
  // Starts loading the binding, for a caller that calls it soon (a pass over many bindings).
  void prefetch() const { __builtin_prefetch(m_impl); }
  template <typename... A>
  Value operator()(A&&... a) const {
    if constexpr (sizeof...(A) == 0) {
      return call();
    } else {
      const Value args[] = {Value(std::forward<A>(a))...};
      return call(Args(args, sizeof...(A)));
    }
  }

  explicit operator bool() const { return m_impl != nullptr; }
  bool operator==(const Fn& o) const {
    if (m_impl == o.m_impl) return true;
    return m_impl && o.m_impl && m_impl->sameAs(*o.m_impl);
  }
  size_t hash() const { return m_impl ? m_impl->hash() : 0; }
  Object* owner() const { return m_impl ? m_impl->owner() : nullptr; }
  // False once a weak binding's owner is gone (always true for other functions).
  bool alive() const { return m_impl && (!m_impl->holdsWeakly() || m_impl->alive()); }
  // Whether the function is a binding that holds its owner weakly (only those can die).
  bool holdsWeakly() const { return m_impl && m_impl->holdsWeakly(); }
  // The same function, holding its owner weakly; lambdas are returned unchanged.
  Fn weakened() const {
    Fn f;
    f.m_impl = m_impl ? m_impl->weakened() : nullptr;
    if (!f.m_impl) return *this;
    return f;
  }

 private:
  detail::FnImpl* m_impl = nullptr;
};

}  // namespace rt

template <>
struct std::hash<rt::Fn> {
  size_t operator()(const rt::Fn& f) const noexcept { return f.hash(); }
};
