/*
 * Keeps entries in a vector for their order and a hash index from key to vector position for
 * lookup, so each change must leave the two in step.
 */
#include "rt/core/Dictionary.h"

#include "rt/core/ClassBuilder.h"

namespace rt {

Dictionary::Key Dictionary::keyOf(const Value& v) {
  if (v.isObject()) return Key(static_cast<const Object*>(v.asObject()));
  return Key(v.toString());
}

bool Dictionary::has(const Value& key) const {
  return m_index.count(keyOf(key)) != 0;
}

Value Dictionary::get(const Value& key) const {
  auto it = m_index.find(keyOf(key));
  return it == m_index.end() ? Value() : m_entries[it->second].second;
}

void Dictionary::set(const Value& key, Value value) {
  // A key already present keeps its position and its stored key; only the value is replaced.
  auto [it, inserted] = m_index.try_emplace(keyOf(key), m_entries.size());
  if (inserted)
    m_entries.emplace_back(key, std::move(value));
  else
    m_entries[it->second].second = std::move(value);
}

bool Dictionary::remove(const Value& key) {
  auto it = m_index.find(keyOf(key));
  if (it == m_index.end()) return false;
  size_t at = it->second;
  m_index.erase(it);
  m_entries.erase(m_entries.begin() + at);
  // Entries behind the gap moved down one: removing position 1 of three turns index 2 into 1.
  for (auto& [k, index] : m_index)
    if (index > at) --index;
  return true;
}

void Dictionary::clear() {
  m_entries.clear();
  m_index.clear();
}

namespace {
const ClassRegistration registration = describe<Dictionary>().runtimeClass();
}

}  // namespace rt
