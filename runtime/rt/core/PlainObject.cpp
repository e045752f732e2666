/*
 * Keeps members in a vector in insertion order and finds them by linear search, or through a hash
 * index from INDEXED_FROM members on. The index maps names to places in the vector, so each change
 * that adds or moves members must keep the two in step. Lookups and writes go through indexOf, and
 * new members through append.
 */
#include "rt/core/PlainObject.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Ref<PlainObject> PlainObject::of(std::initializer_list<Member> members) {
  auto o = make<PlainObject>();
  // Uses set, so a repeated name keeps its first place and takes the last value.
  for (const auto& [name, value] : members) o->set(name, value);
  return o;
}

size_t PlainObject::indexOf(std::string_view name) const {
  if (!m_index) {
    // Length and first byte rule out most names before the full comparison.
    for (size_t i = 0; i < m_members.size(); ++i) {
      const std::string_view key = m_members[i].first.view();
      // The sizes are equal once name.empty() is tested, so first bytes are read only when both
      // names have one.
      if (key.size() == name.size() && (name.empty() || key[0] == name[0]) && key == name) return i;
    }
    return NONE;
  }
  auto it = m_index->find(name);
  return it == m_index->end() ? NONE : it->second;
}

size_t PlainObject::indexOf(const SharedString& name) const {
  // The index is keyed by text, so a handle is of use only in the linear search.
  if (m_index) return indexOf(name.view());
  for (size_t i = 0; i < m_members.size(); ++i)
    if (m_members[i].first == name) return i;
  return NONE;
}

// The pointer leads into m_members and holds only until members are added or removed.
const Value* PlainObject::find(std::string_view name) const {
  const size_t at = indexOf(name);
  return at == NONE ? nullptr : &m_members[at].second;
}

void PlainObject::rebuildIndex() {
  // Falling from 17 members to 16 drops the index, and lookups turn linear again.
  if (m_members.size() < INDEXED_FROM) {
    m_index.reset();
    return;
  }
  if (!m_index) m_index = std::make_unique<Index>();
  m_index->clear();
  m_index->reserve(m_members.size());
  for (size_t i = 0; i < m_members.size(); ++i) m_index->emplace(m_members[i].first.str(), i);
}

Value PlainObject::get(std::string_view name) const {
  const Value* v = find(name);
  return v ? *v : Value();
}

void PlainObject::set(std::string_view name, Value value) {
  if (const size_t at = indexOf(name); at != NONE) {
    m_members[at].second = std::move(value);
    return;
  }
  append(SharedString(name), std::move(value));
}

void PlainObject::put(SharedString name, Value value) {
  if (const size_t at = indexOf(name); at != NONE) {
    m_members[at].second = std::move(value);
    return;
  }
  append(std::move(name), std::move(value));
}

void PlainObject::append(SharedString name, Value value) {
  m_members.emplace_back(std::move(name), std::move(value));
  if (m_index)
    m_index->emplace(m_members.back().first.str(), m_members.size() - 1);
  else if (m_members.size() >= INDEXED_FROM)
    rebuildIndex();
}

bool PlainObject::remove(std::string_view name) {
  const size_t at = indexOf(name);
  if (at == NONE) return false;
  m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(at));
  // Erasing shifts every later member down one place, which makes the places in the index stale.
  rebuildIndex();
  return true;
}

void PlainObject::clear() {
  m_members.clear();
  m_index.reset();
}

std::vector<std::string> PlainObject::keys() const {
  std::vector<std::string> out;
  out.reserve(m_members.size());
  for (const auto& m : m_members) out.push_back(m.first.str());
  return out;
}

namespace {
// Named as the generic object class of such runtimes, so that its text form is "[object Object]".
const ClassRegistration registration = describe<PlainObject>("rt::Object").runtimeClass();
}  // namespace

}  // namespace rt
