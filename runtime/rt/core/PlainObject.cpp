#include "rt/core/PlainObject.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Ref<PlainObject> PlainObject::of(std::initializer_list<Member> members) {
  auto o = make<PlainObject>();
  for (const auto& [name, value] : members) o->set(name, value);
  return o;
}

const Value* PlainObject::find(std::string_view name) const {
  auto it = m_index.find(std::string(name));
  return it == m_index.end() ? nullptr : &m_members[it->second].second;
}

Value PlainObject::get(std::string_view name) const {
  const Value* v = find(name);
  return v ? *v : Value();
}

void PlainObject::set(std::string_view name, Value value) {
  auto [it, inserted] = m_index.try_emplace(std::string(name), m_members.size());
  if (inserted)
    m_members.emplace_back(std::string(name), std::move(value));
  else
    m_members[it->second].second = std::move(value);
}

bool PlainObject::remove(std::string_view name) {
  auto it = m_index.find(std::string(name));
  if (it == m_index.end()) return false;
  size_t at = it->second;
  m_index.erase(it);
  m_members.erase(m_members.begin() + at);
  for (auto& [key, index] : m_index)
    if (index > at) --index;
  return true;
}

void PlainObject::clear() {
  m_members.clear();
  m_index.clear();
}

std::vector<std::string> PlainObject::keys() const {
  std::vector<std::string> out;
  out.reserve(m_members.size());
  for (const auto& m : m_members) out.push_back(m.first);
  return out;
}

namespace {
const ClassRegistration registration = describe<PlainObject>().runtimeClass();
}

}  // namespace rt
