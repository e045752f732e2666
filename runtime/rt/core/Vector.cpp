/*
 * Keeps a list of values converted to the element type as they enter, through set or push, so get
 * and toString can use them unchanged.
 */
#include "rt/core/Vector.h"

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/ObjectGraph.h"

namespace rt {

Vector::Vector(std::string elementType, bool fixed)
    : m_elementType(std::move(elementType)), m_fixed(fixed) {}

Value Vector::get(size_t i) const {
  if (i >= m_items.size())
    throw RangeError("The index " + std::to_string(i) + " is out of range " +
                     std::to_string(m_items.size()) + ".");
  return m_items[i];
}

void Vector::set(size_t i, const Value& v) {
  // With three items, set(3, v) appends and so throws on a fixed vector, while set(4, v) reaches
  // get, called here for its range check.
  if (i == m_items.size()) return push(v);
  get(i);
  m_items[i] = coerce(v);
}

void Vector::push(const Value& v) {
  checkGrowable();
  m_items.push_back(coerce(v));
}

void Vector::checkGrowable() const {
  if (m_fixed) throw RangeError("Cannot change the length of a fixed Vector.");
}

Value Vector::coerce(const Value& v) const {
  if (m_elementType == "int") return Value(v.toInt32());
  if (m_elementType == "uint") return Value(v.toUint32());
  if (m_elementType == "Number") return Value(v.toNumber());
  if (m_elementType == "Boolean") return Value(v.toBoolean());
  // Null stays null here instead of becoming text, whereas the branches above convert it.
  if (m_elementType == "String") return v.isNullish() ? Value::null() : Value(v.toString());
  return v.isUndefined() ? Value::null() : v;
}

std::string Vector::toString() const {
  std::string out;
  TextCycleGuard guard(*this);
  // A vector met again while its own text is being built adds nothing, which ends the recursion.
  if (!guard.entered()) return out;
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (i) out += ',';
    // A null element keeps its comma: 1, null, 3 gives 1,,3.
    if (!m_items[i].isNullish()) out += m_items[i].toString();
  }
  return out;
}

namespace {
const ClassRegistration registration = describe<Vector>().runtimeClass();
}

}  // namespace rt
