/*
 * Implements the end of an object's life, its weak link and its default text and number forms. The
 * last unref leads to destroy, which cuts the link before deletion.
 */
#include "rt/core/Object.h"

#include "rt/core/Class.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"
#include "rt/core/Ref.h"

namespace rt {

void raiseEmptyReference() {
  throw TypeError("空对象引用：对象不存在，无法使用它的属性或方法");
}

Object::~Object() {
  // Gives up the object's own count on the link, which lives on while weak references still hold
  // it.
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
