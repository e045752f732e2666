/*
 * Holds the runtime description of one type: its names, base class, fields and optional factory.
 * Reads and writes by name go through field, which climbs the base chain.
 */
#include "rt/core/Class.h"

#include "rt/core/Error.h"

namespace rt {

Class::Class(std::string qualifiedName, std::type_index type, InstanceTest test)
    : m_qualifiedName(std::move(qualifiedName)), m_type(type), m_test(test) {
  // "app.model::User" splits into package "app.model" and name "User", which dottedName joins as
  // "app.model.User".
  size_t sep = m_qualifiedName.rfind("::");
  if (sep == std::string::npos) {
    m_name = m_qualifiedName;
  } else {
    m_package = m_qualifiedName.substr(0, sep);
    m_name = m_qualifiedName.substr(sep + 2);
  }
}

std::string Class::dottedName() const {
  return m_package.empty() ? m_name : m_package + "." + m_name;
}

Ref<Object> Class::create() const {
  if (!m_factory)
    throw ArgumentError("Class " + m_qualifiedName + " cannot be created without arguments");
  return m_factory();
}

std::vector<const Field*> Class::fields() const {
  std::vector<const Field*> out;
  // Base fields come first. The pointers refer into each class's own field list, so they hold only
  // while those lists do not change.
  if (m_base) out = m_base->fields();
  for (const Field& f : m_fields) out.push_back(&f);
  return out;
}

const Field* Class::field(std::string_view name, size_t hash) const {
  // Starts at the most derived class, so its field hides a base field of the same name. Comparing
  // hashes first avoids most string comparisons.
  for (const Class* c = this; c; c = c->m_base)
    for (const Field& f : c->m_fields)
      if (f.nameHash == hash && f.name == name) return &f;
  return nullptr;
}

bool Class::setField(Object& target, std::string_view name, const Value& value) const {
  const Field* f = field(name);
  // An unknown name and a field without a setter both give false.
  if (!f || !f->set) return false;
  f->set(target, value);
  return true;
}

Value Class::getField(const Object& target, std::string_view name) const {
  const Field* f = field(name);
  return f ? f->get(target) : Value();
}

bool Class::isSubclassOf(const Class& other) const {
  // The walk starts at this class, so a class counts as a subclass of itself.
  for (const Class* c = this; c; c = c->m_base)
    if (c == &other) return true;
  return false;
}

}  // namespace rt
