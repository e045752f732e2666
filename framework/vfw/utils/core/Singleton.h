// The instance registry: single service instances keyed by class, and the base class of services
// that refuse a second construction while registered.
//
// A class deriving from Singleton registers each new instance under the instance's own most-derived
// class as it is constructed (rt::make), and construction fails with an IllegalOperationError
// "<qualified name> 只允许实例化一次！" when that class already has an entry. Other classes can be
// kept in the registry too, created through getInstanceOrCreate. Entries live until removed.
#pragma once

#include "rt/core/Class.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/EventDispatcher.h"
#include "rt/core/Value.h"

namespace vfw::utils::core {

class Singleton : public rt::EventDispatcher {
 public:
  // What the registry holds for `ref`; when that is nothing (or null), a new `ref` created without
  // arguments, stored first.
  static rt::Value getInstanceOrCreate(const rt::Class& ref);
  // Always constructs a new `ref` and stores it, replacing the entry. For a Singleton class whose
  // entry exists the construction fails and nothing changes.
  static rt::Value create(const rt::Class& ref);
  static void removeIns(const rt::Class& ref);
  // True when the registry holds a non-null value for `ref`.
  static bool hasIns(const rt::Class& ref);
  // Stores `obj` under `ref` without any check.
  static void mappingIns(const rt::Class& ref, const rt::Value& obj);

  // Typed forms for C++ classes; null when the entry is not a T.
  template <typename T>
  static rt::Ref<T> getInstanceOrCreate() {
    const rt::Class& c = rt::classOf<T>();
    if (!hasIns(c)) return create<T>();
    return getInstanceOrCreate(c).template as<T>();
  }
  template <typename T>
  static rt::Ref<T> create() {
    rt::Ref<T> object = rt::make<T>();
    mappingIns(rt::classOf<T>(), rt::Value(object));
    return object;
  }
  template <typename T>
  static void removeIns() {
    removeIns(rt::classOf<T>());
  }
  template <typename T>
  static bool hasIns() {
    return hasIns(rt::classOf<T>());
  }

  // Drops every entry (for tests; the program itself never clears the registry).
  static void removeAll();

  // Removes the entry of this object's own class, so the next request builds a new instance.
  void destory();

  // Registers this instance under its own class, or fails when the class has an entry.
  void didConstruct() override;

 protected:
  Singleton() = default;
};

}  // namespace vfw::utils::core
