// A plain dynamic object: named members kept in insertion order, so that output is reproducible.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rt/core/Object.h"
#include "rt/core/Value.h"

namespace rt {

class PlainObject : public Object {
 public:
  using Member = std::pair<std::string, Value>;

  PlainObject() = default;
  static Ref<PlainObject> of(std::initializer_list<Member> members);

  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The member's value, undefined when there is none.
  Value get(std::string_view name) const;
  // Sets a member; a new member goes after the existing ones.
  void set(std::string_view name, Value value);
  // Removes a member; false when there was none.
  bool remove(std::string_view name);
  void clear();
  // Makes room for n members, for builders that know the count.
  void reserve(size_t n) { m_members.reserve(n); }

  size_t size() const { return m_members.size(); }
  std::vector<std::string> keys() const;
  const std::vector<Member>& members() const { return m_members; }

 private:
  // Objects up to this size are searched linearly; most plain objects are small, and skipping
  // the index saves an allocation per member.
  static constexpr size_t INDEXED_FROM = 17;

  static constexpr size_t NONE = static_cast<size_t>(-1);
  // The member's place in m_members, NONE when there is none.
  size_t indexOf(std::string_view name) const;
  const Value* find(std::string_view name) const;
  void rebuildIndex();
  std::vector<Member> m_members;
  std::unordered_map<std::string, size_t> m_index;  // empty while the object is small
};

}  // namespace rt
