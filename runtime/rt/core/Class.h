// A runtime class: its qualified name ("package::Name"), base, kind, optional factory for creation
// without arguments, and its declared public fields in declaration order, each with a declared
// type name and Value accessors. This is the reflection that skins, serializers, data injection
// and the asset factory use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "rt/core/Object.h"
#include "rt/core/Value.h"

namespace rt {

// What a class is, as flags: the skin binding and the asset factory branch on them.
enum class ClassKind : uint32_t {
  None = 0,
  DisplayObject = 1u << 0,
  Container = 1u << 1,
  Sprite = 1u << 2,
  MovieClip = 1u << 3,
  Shape = 1u << 4,
  Bitmap = 1u << 5,
  BitmapData = 1u << 6,
  TextField = 1u << 7,
  SimpleButton = 1u << 8,
  Sound = 1u << 9,
  ByteArray = 1u << 10,
  Interface = 1u << 11,
};
constexpr ClassKind operator|(ClassKind a, ClassKind b) {
  return static_cast<ClassKind>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool hasKind(ClassKind set, ClassKind k) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(k)) != 0;
}

struct Field {
  std::string name;
  // Evaluated late, as the type may register after us; the text lives as long as that class.
  std::function<const std::string&()> typeName;
  std::function<Value(const Object&)> get;
  std::function<void(Object&, const Value&)> set;  // empty for read-only fields
  bool accessor = false;  // a getter/setter property rather than a data member
  size_t nameHash = 0;    // fieldNameHash(name), set when the class takes the field
};

// The hash that Class::field compares before the names themselves.
inline size_t fieldNameHash(std::string_view name) {
  return std::hash<std::string_view>()(name);
}

class Class : public Object {
 public:
  using Factory = std::function<Ref<Object>()>;
  using InstanceTest = std::function<bool(const Object&)>;

  Class(std::string qualifiedName, std::type_index type, InstanceTest test);

  // "a.b::Name" ("Name" for the top level).
  const std::string& qualifiedName() const { return m_qualifiedName; }
  // "a.b.Name".
  std::string dottedName() const;
  const std::string& name() const { return m_name; }
  const std::string& packageName() const { return m_package; }
  std::type_index type() const { return m_type; }

  const Class* base() const { return m_base; }
  ClassKind kind() const { return m_kind; }
  bool is(ClassKind k) const { return hasKind(m_kind, k); }
  // One of the runtime's own classes (not the framework's, a module's or the launcher's).
  bool isRuntimeClass() const { return m_runtimeClass; }
  // Registered explicitly, as opposed to described on first use from a C++ type.
  bool isRegistered() const { return m_registered; }

  bool hasFactory() const { return static_cast<bool>(m_factory); }
  // A new instance, created without arguments; throws when the class has no factory.
  Ref<Object> create() const;

  // Declared fields, the base class's first, each in declaration order.
  std::vector<const Field*> fields() const;
  const std::vector<Field>& ownFields() const { return m_fields; }
  // Indices into ownFields() in the order of the fields' names (declaration order among equal
  // names), for building name-ordered maps without searching.
  const std::vector<uint32_t>& ownFieldsByName() const { return m_fieldsByName; }
  const Field* field(std::string_view name) const { return field(name, fieldNameHash(name)); }
  // The same with the name's fieldNameHash computed already.
  const Field* field(std::string_view name, size_t hash) const;
  // Reads or writes a declared field by name; false when there is none (or it is read-only).
  bool setField(Object& target, std::string_view name, const Value& value) const;
  Value getField(const Object& target, std::string_view name) const;

  // An object of exactly the class's C++ type is one without asking the test (which every class
  // the runtime makes passes it); the test decides for the others.
  bool isInstance(const Object& object) const {
    return std::type_index(typeid(object)) == m_type || m_test(object);
  }
  bool isSubclassOf(const Class& other) const;

  std::string toString() const override { return "[class " + m_name + "]"; }

 private:
  template <typename T>
  friend class ClassBuilder;
  friend class ClassSpace;

  std::string m_qualifiedName;
  std::string m_name;
  std::string m_package;
  std::type_index m_type;
  InstanceTest m_test;
  const Class* m_base = nullptr;
  ClassKind m_kind = ClassKind::None;
  bool m_runtimeClass = false;
  bool m_registered = false;
  Factory m_factory;
  std::vector<Field> m_fields;
  std::vector<uint32_t> m_fieldsByName;
  const void* m_owner = nullptr;
};

// True when `object` is an instance of `c` (or a subclass).
inline bool isInstanceOf(const Object* object, const Class& c) {
  return object && c.isInstance(*object);
}

}  // namespace rt
