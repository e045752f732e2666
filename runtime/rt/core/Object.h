// The root of every object that the runtime can name, reflect on or hold in a dynamic value.
//
// Objects are reference-counted intrusively and are born with one reference, which rt::make adopts.
// A constructor may therefore hand `this` to others (as an rt::Ref) without the object dying when
// that reference is dropped. Weak references go through a small shared link that the object clears
// just before it is destroyed. The runtime is single-threaded, so the counts are plain integers.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/ObjectVisitor.h"

namespace rt {

class Class;
class Object;

// The shared link between an object and its weak references.
class WeakLink {
 public:
  explicit WeakLink(Object* object) : m_object(object) {}
  Object* object() const { return m_object; }
  void ref() { ++m_refs; }
  void unref() {
    if (--m_refs == 0) delete this;
  }

 private:
  friend class Object;
  Object* m_object;
  uint32_t m_refs = 1;  // the object's own reference
};

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  void ref() const { ++m_refs; }
  void unref() const {
    if (--m_refs == 0) destroy();
  }
  uint32_t refCount() const { return m_refs; }

  // The link that weak references share; created on first use.
  WeakLink* weakLink() const;

  // The runtime class of this object (registered, or described on first use from its C++ type).
  const Class& rtClass() const;

  // The text form of the object; "[object ClassName]" unless a class says otherwise.
  virtual std::string toString() const;
  // The number the object stands for; by default its text read as a number.
  virtual double toNumber() const;

  // Hands the object to the visitor's visit of its value class (visitInstance unless it is one).
  virtual void accept(ObjectVisitor& visitor) const { visitor.visitInstance(*this); }
  virtual void accept(MutableObjectVisitor& visitor) { visitor.visitInstance(*this); }

  // Called by rt::make once the object is fully constructed, before anyone else sees it.
  // A throw from here undoes the construction.
  virtual void didConstruct() {}

 protected:
  Object() = default;

 private:
  friend class CycleCollector;
  static constexpr uint32_t UNTRACKED = UINT32_MAX;

  void destroy() const;

  mutable uint32_t m_refs = 1;
  // A container's place in the cycle collector's table (it fills what would be padding).
  uint32_t m_trackIndex = UNTRACKED;
  mutable WeakLink* m_weak = nullptr;
};

}  // namespace rt
