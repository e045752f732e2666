// A plain dynamic object: named members kept in insertion order, so that output is reproducible.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "rt/core/Container.h"
#include "rt/core/PoolAllocator.h"
#include "rt/core/SharedString.h"
#include "rt/core/SmallBlockPool.h"
#include "rt/core/Value.h"

namespace rt {

class PlainObject : public Container {
 public:
  RT_ACCEPTS_VISITORS

  // A member's name and value; the name converts to std::string_view (str() gives a std::string).
  using Member = std::pair<SharedString, Value>;
  using Members = std::vector<Member, PoolAllocator<Member>>;

  // Plain objects are made and dropped in large numbers (several per decoded record), so their
  // memory is recycled through the small-block pool.
  static void* operator new(size_t size) { return SmallBlockPool::allocate(size); }
  static void operator delete(void* block, size_t size) noexcept {
    SmallBlockPool::release(block, size);
  }

  PlainObject() = default;
  // An object of the given members, whose names must differ.
  explicit PlainObject(Members&& members) : m_members(std::move(members)) {
    if (m_members.size() >= INDEXED_FROM) rebuildIndex();
  }
  static Ref<PlainObject> of(std::initializer_list<Member> members);

  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The member's value, undefined when there is none.
  Value get(std::string_view name) const;
  // Sets a member; a new member goes after the existing ones.
  void set(std::string_view name, Value value);
  // The same as set, for a name already held as a SharedString: finding it compares handles.
  void put(SharedString name, Value value);
  // Adds a member that the caller knows is not there yet (a builder that tracks its names).
  void addNew(SharedString name, Value value) { emplaceNew(std::move(name), std::move(value)); }
  // The same, making the value in place from what a Value is constructed from.
  template <typename From>
  void emplaceNew(SharedString&& name, From&& from) {
    if (m_index || m_members.size() + 1 >= INDEXED_FROM)
      append(std::move(name), Value(std::forward<From>(from)));
    else
      m_members.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(name)),
                             std::forward_as_tuple(std::forward<From>(from)));
  }
  // Removes a member; false when there was none.
  bool remove(std::string_view name);
  void clear();
  // Makes room for n members, for builders that know the count.
  void reserve(size_t n) { m_members.reserve(n); }

  size_t size() const { return m_members.size(); }
  std::vector<std::string> keys() const;
  const Members& members() const { return m_members; }

  // Objects of this size and more find their members through an index; smaller ones search
  // linearly, since most plain objects are small and the index costs an allocation per member.
  static constexpr size_t INDEXED_FROM = 17;

 private:
  static constexpr size_t NONE = static_cast<size_t>(-1);
  // The member's place in m_members, NONE when there is none.
  size_t indexOf(std::string_view name) const;
  size_t indexOf(const SharedString& name) const;
  // Adds a member known to be new.
  void append(SharedString name, Value value);
  const Value* find(std::string_view name) const;
  void rebuildIndex();
  // Hashes names given as any text form, so that lookups need no std::string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  using Index = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;

  Members m_members;
  // Names to places, only while the object is large: held by pointer so that the many small
  // objects stay small.
  std::unique_ptr<Index> m_index;
};

}  // namespace rt
