#include "rt/core/Object.h"

#include "rt/core/Class.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/NumberText.h"

namespace rt {

Object::~Object() {
  if (m_weak) {
    m_weak->m_object = nullptr;
    m_weak->unref();
  }
}

WeakLink* Object::weakLink() const {
  if (!m_weak) m_weak = new WeakLink(const_cast<Object*>(this));
  return m_weak;
}

void Object::destroy() const {
  // Weak references must not reach an object whose destructors are running.
  if (m_weak) m_weak->m_object = nullptr;
  delete this;
}

const Class& Object::rtClass() const {
  return ClassSpace::global().forType(typeid(*this));
}

std::string Object::toString() const {
  return "[object " + rtClass().name() + "]";
}

double Object::toNumber() const {
  return stringToNumber(toString());
}

}  // namespace rt
