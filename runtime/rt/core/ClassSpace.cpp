/*
 * Keeps the classes in two owning maps, by qualified name and by C++ type, with a cache of raw
 * pointers by type_info address in front of the second. add enters a registered class in both
 * maps; forType describes an unknown type on demand and enters it by type alone, so find and all
 * don't see it. removeOwnedBy takes out one owner's classes and puts back those they had replaced.
 * Since the cache holds no references, both add and removeOwnedBy empty it.
 */
#include "rt/core/ClassSpace.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "rt/core/Error.h"

namespace rt {

const Class& classOfType(const std::type_info& type) {
  return ClassSpace::global().forType(type);
}
const std::string& qualifiedNameOf(const Class& c) {
  return c.qualifiedName();
}

ClassSpace& ClassSpace::global() {
  static ClassSpace* space = new ClassSpace;  // lives until exit; classes outlive every object
  return *space;
}

const Class& ClassSpace::add(Ref<Class> c) {
  c->m_owner = m_owner;
  c->m_registered = true;
  auto it = m_byName.find(c->qualifiedName());
  if (it != m_byName.end() && it->second->m_owner == m_owner && it->second->m_registered)
    throw ArgumentError("Class " + c->qualifiedName() + " is registered twice");
  if (it != m_byName.end()) m_shadowed.push_back(it->second);  // back when the new owner leaves
  // A subclass registered before its base (static registrations run in link order) points at a
  // class described on first use; it takes the registered base, with its fields and kind.
  if (auto described = m_byType.find(c->type());
      described != m_byType.end() && !described->second->m_registered)
    for (Class* sub : subclassesOf(*described->second)) {
      // ClassBuilder::base copied the kind of the described class, which was still None, so the
      // registered kind has to be passed down as well as the pointer.
      sub->m_base = c.get();
      addKind(*sub, c->m_kind);
    }
  m_byName[c->qualifiedName()] = c;
  m_byType[c->type()] = c;
  m_byTypeInfo.clear();
  return *c;
}

std::vector<Class*> ClassSpace::subclassesOf(const Class& base) const {
  std::vector<Class*> out;
  auto collect = [&](const Ref<Class>& c) {
    if (c->m_base == &base && std::find(out.begin(), out.end(), c.get()) == out.end())
      out.push_back(c.get());
  };
  for (const auto& [name, c] : m_byName) collect(c);
  for (const Ref<Class>& c : m_described) collect(c);
  return out;
}

// Kinds are only OR-ed in, so a class reached twice is unharmed. With D deriving from C and C from
// B, a flag added to B reaches all three.
void ClassSpace::addKind(Class& c, ClassKind kind) {
  c.m_kind = c.m_kind | kind;
  for (Class* sub : subclassesOf(c)) addKind(*sub, kind);
}

void ClassSpace::removeOwnedBy(const void* owner) {
  // A null owner stands for the program itself and for described classes, which therefore stay.
  if (!owner) return;
  auto owned = [owner](const Ref<Class>& c) { return c->m_owner == owner; };
  std::erase_if(m_byName, [&](const auto& e) { return owned(e.second); });
  std::erase_if(m_byType, [&](const auto& e) { return owned(e.second); });
  m_byTypeInfo.clear();
  // The owner's replaced classes must go too, or the loop below would bring them back.
  std::erase_if(m_shadowed, owned);
  // A class that a removed one had replaced is found again; the latest replaced comes back first.
  std::vector<Ref<Class>> stillShadowed;
  for (auto it = m_shadowed.rbegin(); it != m_shadowed.rend(); ++it) {
    // emplace succeeds only if the name is free. With the program's X replaced by one from module
    // A and then one from B, m_shadowed holds program, A: removing B restores A's, and the
    // program's stays shadowed.
    if (m_byName.emplace((*it)->qualifiedName(), *it).second)
      m_byType.insert_or_assign((*it)->type(), *it);
    else
      stillShadowed.insert(stillShadowed.begin(), *it);
  }
  m_shadowed = std::move(stillShadowed);
}

// Returns the previous owner, so that the caller can put it back after loading.
const void* ClassSpace::setRegistrationOwner(const void* owner) {
  return std::exchange(m_owner, owner);
}

std::string ClassSpace::normalize(std::string_view name) {
  std::string n(name);
  if (n.find("::") != std::string::npos) return n;
  size_t dot = n.rfind('.');
  if (dot == std::string::npos) return n;
  return n.substr(0, dot) + "::" + n.substr(dot + 1);
}

const Class* ClassSpace::find(std::string_view name) const {
  // Qualified names ("a.b::Name") are looked up as they are; dotted ones are rewritten first.
  auto it = name.find("::") != std::string_view::npos || name.find('.') == std::string_view::npos
                ? m_byName.find(name)
                : m_byName.find(normalize(name));
  return it == m_byName.end() ? nullptr : it->second.get();
}

Ref<Object> ClassSpace::create(std::string_view name) const {
  const Class* c = find(name);
  if (!c) throw ArgumentError("Class " + std::string(name) + " is not defined");
  return c->create();
}

std::string ClassSpace::qualifiedNameFromType(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = status == 0 ? demangled.get() : type.name();
  // Split at the last "::" outside template arguments.
  int depth = 0;
  size_t split = std::string::npos;
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    char ch = full[i];
    if (ch == '<' || ch == '(') ++depth;
    if (ch == '>' || ch == ')') --depth;
    // The last match wins: "a::b::X<c::D>" splits at index 4, as the "::" within the brackets is
    // at depth 1, and gives "a.b::X<c::D>".
    if (depth == 0 && ch == ':' && full[i + 1] == ':') split = i;
  }
  if (split == std::string::npos) return full;
  std::string package = full.substr(0, split);
  std::string name = full.substr(split + 2);
  for (size_t pos; (pos = package.find("::")) != std::string::npos;) package.replace(pos, 2, ".");
  return package + "::" + name;
}

const Class& ClassSpace::forType(const std::type_info& type) {
  if (auto known = m_byTypeInfo.find(&type); known != m_byTypeInfo.end()) return *known->second;
  const Class* found;
  if (auto it = m_byType.find(std::type_index(type)); it != m_byType.end()) {
    found = it->second.get();
  } else {
    std::type_index index(type);
    // Without a static type to cast to, the test accepts objects of exactly this type, not of
    // derived ones.
    auto c = make<Class>(qualifiedNameFromType(type), index,
                         [index](const Object& o) { return std::type_index(typeid(o)) == index; });
    m_byType[index] = c;
    // Keeps the class alive after add replaces it in m_byType, as references handed out earlier
    // may still point at it.
    m_described.push_back(c);
    found = c.get();
  }
  m_byTypeInfo[&type] = found;
  return *found;
}

std::vector<const Class*> ClassSpace::all() const {
  std::vector<const Class*> out;
  for (const auto& [name, c] : m_byName) out.push_back(c.get());
  // The map has no order of its own; names are unique in it, so sorting makes the result
  // repeatable.
  std::sort(out.begin(), out.end(),
            [](const Class* a, const Class* b) { return a->qualifiedName() < b->qualifiedName(); });
  return out;
}

}  // namespace rt
