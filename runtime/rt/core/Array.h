// The runtime's dense array of values.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "rt/core/Container.h"
#include "rt/core/SmallBlockPool.h"
#include "rt/core/Value.h"

namespace rt {

// Options of sorting, shared by every sort of the runtime and framework (combine with |).
namespace SortOptions {
constexpr uint32_t CASEINSENSITIVE = 1;
constexpr uint32_t DESCENDING = 2;
constexpr uint32_t UNIQUESORT = 4;
constexpr uint32_t RETURNINDEXEDARRAY = 8;
constexpr uint32_t NUMERIC = 16;
}  // namespace SortOptions

class Array : public Container {
 public:
  RT_ACCEPTS_VISITORS

  // Arrays are made and dropped in large numbers (several per decoded record), so their
  // memory is recycled through the small-block pool.
  static void* operator new(size_t size) { return SmallBlockPool::allocate(size); }
  static void operator delete(void* block, size_t size) noexcept {
    SmallBlockPool::release(block, size);
  }

  Array() = default;
  explicit Array(const std::vector<Value>& items) : m_items(items) {}
  explicit Array(std::vector<Value>&& items) : m_items(std::move(items)) {}
  static Ref<Array> of(std::initializer_list<Value> items);

  size_t length() const { return m_items.size(); }
  void setLength(size_t n) { m_items.resize(n); }
  bool empty() const { return m_items.empty(); }
  // The element at i, undefined beyond the end.
  Value get(size_t i) const { return i < m_items.size() ? m_items[i] : Value(); }
  // Sets the element at i, growing the array with undefined as needed.
  void set(size_t i, Value v);
  void push(Value v) { m_items.push_back(std::move(v)); }
  Value pop();
  Value shift();
  void unshift(Value v) { m_items.insert(m_items.begin(), std::move(v)); }
  // Index of the first element strictly equal to v at or after `from`, -1 when none.
  int indexOf(const Value& v, int from = 0) const;
  int lastIndexOf(const Value& v) const;
  // Elements joined by sep; null and undefined read as "".
  std::string join(const std::string& sep = ",") const;
  // Elements from start up to end (exclusive); negative positions count from the end.
  Ref<Array> slice(int start = 0, int end = INT32_MAX) const;
  // Removes count elements at start, inserts `insert` there, returns the removed elements.
  Ref<Array> splice(int start, int count, const std::vector<Value>& insert = {});
  Ref<Array> concat(const Array& other) const;
  void reverse();

  std::vector<Value>& items() { return m_items; }
  const std::vector<Value>& items() const { return m_items; }
  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

  std::string toString() const override { return join(","); }

 private:
  size_t clampIndex(int i) const;
  std::vector<Value> m_items;
};

}  // namespace rt
