// The runtime's typed array: a dense list whose elements all have one declared type, named
// "Vector.<type>". Elements of the numeric types ("int", "uint", "Number") and of "Boolean" and
// "String" are converted on the way in; other element types ("*", class names) hold values as
// given. A fixed vector refuses to change its length.
#pragma once

#include <string>
#include <vector>

#include "rt/core/Container.h"
#include "rt/core/Value.h"

namespace rt {

class Vector : public Container {
 public:
  RT_ACCEPTS_VISITORS

  explicit Vector(std::string elementType = "*", bool fixed = false);

  // "int", "uint", "Number", "*" or a class name.
  const std::string& elementType() const { return m_elementType; }
  // "Vector.<int>".
  std::string typeName() const { return "Vector.<" + m_elementType + ">"; }
  bool fixed() const { return m_fixed; }
  void setFixed(bool fixed) { m_fixed = fixed; }

  size_t length() const { return m_items.size(); }
  // The element at i; RangeError beyond the end.
  Value get(size_t i) const;
  // Sets the element at i (i may be the length, which appends); RangeError beyond that.
  void set(size_t i, const Value& v);
  // Appends, converted to the element type; RangeError on a fixed vector.
  void push(const Value& v);
  const std::vector<Value>& items() const { return m_items; }

  // Elements joined by ",".
  std::string toString() const override;

 private:
  Value coerce(const Value& v) const;
  void checkGrowable() const;

  std::string m_elementType;
  bool m_fixed;
  std::vector<Value> m_items;
};

}  // namespace rt
