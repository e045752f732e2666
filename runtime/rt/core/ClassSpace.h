// The class space: every class the program can name, found by qualified name ("a.b::Name" or the
// dotted "a.b.Name") or by C++ type. Modules add their classes when they load and take them away
// when they unload. A C++ type that was never registered is described on first use, with the
// qualified name of its C++ namespace path and no fields.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "rt/core/Class.h"

namespace rt {

class ClassSpace {
 public:
  static ClassSpace& global();

  // Adds a registered class; a second class under the same name replaces the first only when it
  // comes from a different owner (a module overriding a definition), else it is an error.
  const Class& add(Ref<Class> c);
  // Removes every class that was added while `owner` was the registration owner; a class that one
  // of them had replaced is found again.
  void removeOwnedBy(const void* owner);
  // Classes added from now on belong to `owner` (a module being loaded); null for the program.
  const void* setRegistrationOwner(const void* owner);

  // Lookup by "a.b::Name", "a.b.Name" or a top-level "Name"; null when unknown.
  const Class* find(std::string_view name) const;
  // A new instance of the named class; throws when the class is unknown or has no factory.
  Ref<Object> create(std::string_view name) const;

  // The class of a C++ type, registered or described now.
  const Class& forType(const std::type_info& type);
  template <typename T>
  const Class& of() {
    return forType(typeid(T));
  }

  std::vector<const Class*> all() const;

  // "a.b::X" for the C++ type a::b::X.
  static std::string qualifiedNameFromType(const std::type_info& type);
  // "a.b::X" for "a.b.X" (and unchanged for names already in that form).
  static std::string normalize(std::string_view name);

 private:
  // The classes whose direct base is `base`.
  std::vector<Class*> subclassesOf(const Class& base) const;
  // Adds `kind` to `c` and to every class derived from it.
  void addKind(Class& c, ClassKind kind);

  // Text hashing that takes a std::string_view, so that a lookup by name copies nothing.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  std::unordered_map<std::string, Ref<Class>, NameHash, std::equal_to<>> m_byName;
  std::unordered_map<std::type_index, Ref<Class>> m_byType;
  // forType's answers by type_info address, which spares hashing the type's name; emptied whenever
  // m_byType changes other than by growing.
  std::unordered_map<const std::type_info*, const Class*> m_byTypeInfo;
  std::vector<Ref<Class>> m_described;
  // Classes replaced by a module's class of the same name, oldest first.
  std::vector<Ref<Class>> m_shadowed;
  const void* m_owner = nullptr;
};

// The class of a C++ type.
template <typename T>
const Class& classOf() {
  return ClassSpace::global().of<T>();
}

}  // namespace rt
