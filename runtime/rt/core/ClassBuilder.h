// Registration of a class and its fields, written once next to the class:
//
//   namespace { const rt::ClassRegistration registration =
//       rt::describe<Sprite>().base<Container>().kind(rt::ClassKind::Sprite)
//           .field("mouseEnabled", &Sprite::mouseEnabled)
//           .property("x", &Sprite::x, &Sprite::setX); }
//
// The qualified name comes from the C++ namespace path (a::b::X is "a.b::X") unless one is given.
// A default-constructible class gets a factory for creation by name.
#pragma once

#include <algorithm>
#include <concepts>
#include <string>
#include <type_traits>

#include "rt/core/ClassSpace.h"
#include "rt/core/ValueConvert.h"

namespace rt {

class ClassRegistration {
 public:
  explicit ClassRegistration(const Class& c) : m_class(&c) {}
  const Class& get() const { return *m_class; }

 private:
  const Class* m_class;
};

template <typename T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string qualifiedName)
      : m_class(make<Class>(qualifiedName.empty() ? ClassSpace::qualifiedNameFromType(typeid(T))
                                                  : ClassSpace::normalize(qualifiedName),
                            std::type_index(typeid(T)), [](const Object& o) {
                              return dynamic_cast<const T*>(&o) != nullptr;
                            })) {
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      m_class->m_factory = [] { return Ref<Object>(make<T>()); };
  }

  template <typename B>
  requires std::derived_from<T, B> ClassBuilder& base() {
    m_class->m_base = &classOf<B>();
    m_class->m_kind = m_class->m_kind | m_class->m_base->kind();
    return *this;
  }
  ClassBuilder& kind(ClassKind k) {
    m_class->m_kind = m_class->m_kind | k;
    return *this;
  }
  // Marks one of the runtime's own classes.
  ClassBuilder& runtimeClass() {
    m_class->m_runtimeClass = true;
    return *this;
  }
  ClassBuilder& noFactory() {
    m_class->m_factory = nullptr;
    return *this;
  }
  ClassBuilder& factory(Class::Factory f) {
    m_class->m_factory = std::move(f);
    return *this;
  }

  // A public data member.
  template <typename M>
  ClassBuilder& field(std::string name, M T::*member) {
    return add(Field{
        std::move(name), &typeNameOf<M>,
        [member](const Object& o) { return toValue(static_cast<const T&>(o).*member); },
        [member](Object& o, const Value& v) { static_cast<T&>(o).*member = fromValue<M>(v); }});
  }

  // A property with a getter and an optional setter (pass nullptr for read-only).
  template <typename G, typename S>
  ClassBuilder& property(std::string name, G (T::*getter)() const, S setter) {
    Field f{std::move(name), &typeNameOf<G>,
            [getter](const Object& o) { return toValue((static_cast<const T&>(o).*getter)()); },
            nullptr, true};
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      using Arg = typename SetterArg<S>::type;
      f.set = [setter](Object& o, const Value& v) {
        (static_cast<T&>(o).*setter)(fromValue<Arg>(v));
      };
    }
    return add(std::move(f));
  }

  operator ClassRegistration() { return ClassRegistration(ClassSpace::global().add(m_class)); }

 private:
  ClassBuilder& add(Field f) {
    f.nameHash = fieldNameHash(f.name);
    std::vector<uint32_t>& order = m_class->m_fieldsByName;
    const std::vector<Field>& fields = m_class->m_fields;
    auto at = std::upper_bound(
        order.begin(), order.end(), f.name,
        [&](const std::string& name, uint32_t i) { return name < fields[i].name; });
    order.insert(at, static_cast<uint32_t>(fields.size()));
    m_class->m_fields.push_back(std::move(f));
    return *this;
  }

  template <typename S>
  struct SetterArg;
  template <typename R, typename A>
  struct SetterArg<R (T::*)(A)> {
    using type = ValueBare<A>;
  };

  Ref<Class> m_class;
};

template <typename T>
ClassBuilder<T> describe(std::string qualifiedName = {}) {
  return ClassBuilder<T>(std::move(qualifiedName));
}

}  // namespace rt
