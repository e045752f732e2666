/*
 * Implements the dense array on a single vector of values. The signed positions of indexOf, slice
 * and splice pass through clampIndex, which counts negatives from the end and keeps the result
 * between 0 and the length, so iterators built from it stay in range. slice, concat and splice
 * hand back new arrays, and splice also edits this one.
 */
#include "rt/core/Array.h"

#include <algorithm>

#include "rt/core/ClassBuilder.h"
#include "rt/core/ObjectGraph.h"

namespace rt {

Ref<Array> Array::of(std::initializer_list<Value> items) {
  return make<Array>(std::vector<Value>(items));
}

void Array::set(size_t i, Value v) {
  // Setting index 5 in an array of length 2 makes the length 6, with 2 to 4 undefined.
  if (i >= m_items.size()) m_items.resize(i + 1);
  m_items[i] = std::move(v);
}

Value Array::pop() {
  if (m_items.empty()) return Value();
  Value v = std::move(m_items.back());
  m_items.pop_back();
  return v;
}

Value Array::shift() {
  if (m_items.empty()) return Value();
  Value v = std::move(m_items.front());
  m_items.erase(m_items.begin());
  return v;
}

int Array::indexOf(const Value& v, int from) const {
  for (size_t i = clampIndex(from); i < m_items.size(); ++i)
    if (m_items[i].strictEquals(v)) return static_cast<int>(i);
  return -1;
}

int Array::lastIndexOf(const Value& v) const {
  // The test reads i before lowering it, so the loop ends after index 0 and an empty array never
  // wraps the unsigned counter.
  for (size_t i = m_items.size(); i-- > 0;)
    if (m_items[i].strictEquals(v)) return static_cast<int>(i);
  return -1;
}

std::string Array::join(const std::string& sep) const {
  std::string out;
  // An element's toString can lead back to this array, since toString calls join; the guard then
  // refuses entry and the inner call yields "" instead of recursing forever.
  TextCycleGuard guard(*this);
  if (!guard.entered()) return out;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (i) out += sep;
    if (!m_items[i].isNullish()) out += m_items[i].toString();
  }
  return out;
}

size_t Array::clampIndex(int i) const {
  long n = static_cast<long>(m_items.size());
  // With length 5, -2 gives 3, -9 gives 0 and 9 gives 5.
  long k = i < 0 ? std::max(0L, n + i) : std::min<long>(i, n);
  return static_cast<size_t>(k);
}

Ref<Array> Array::slice(int start, int end) const {
  size_t s = clampIndex(start), e = clampIndex(end);
  auto out = make<Array>();
  if (s < e) out->m_items.assign(m_items.begin() + s, m_items.begin() + e);
  return out;
}

Ref<Array> Array::splice(int start, int count, const std::vector<Value>& insert) {
  size_t s = clampIndex(start);
  // A negative count removes nothing, and a large one stops at the end. On [a, b, c, d], start 1
  // and count 2 with x inserted returns [b, c] and leaves [a, x, d].
  size_t c = count < 0 ? 0 : std::min<size_t>(count, m_items.size() - s);
  auto removed = make<Array>(std::vector<Value>(m_items.begin() + s, m_items.begin() + s + c));
  m_items.erase(m_items.begin() + s, m_items.begin() + s + c);
  m_items.insert(m_items.begin() + s, insert.begin(), insert.end());
  return removed;
}

Ref<Array> Array::concat(const Array& other) const {
  auto out = make<Array>(m_items);
  out->m_items.insert(out->m_items.end(), other.m_items.begin(), other.m_items.end());
  return out;
}

void Array::reverse() {
  std::reverse(m_items.begin(), m_items.end());
}

namespace {
const ClassRegistration registration = describe<Array>().runtimeClass();
}

}  // namespace rt
