// A pool of reusable objects of one class: dropped objects wait, oldest first, for the next get.
#pragma once

#include <cstddef>
#include <vector>

#include "rt/core/Class.h"
#include "rt/core/Object.h"
#include "vfw/interfaces/IDispose.h"

namespace common::pool {

class BasePool : public rt::Object, public vfw::interfaces::IDispose {
 public:
  explicit BasePool(const rt::Class& pooled);

  // Takes an object of the pooled class (reset first when it can be), once; ignores others.
  void drop(rt::Object* obj);
  // The oldest idle object, or a new one made without arguments when none is idle.
  rt::Ref<rt::Object> get();
  int length() const { return static_cast<int>(_pool.size() - _head); }
  // Disposes the idle objects that can be, and empties the pool.
  void dispose() override;

 protected:
  // The idle objects, oldest first, from _head on: a queue over one buffer, so that objects
  // coming and going through a warm pool allocate nothing.
  std::vector<rt::Ref<rt::Object>> _pool;
  size_t _head = 0;
  const rt::Class* _class;
};

}  // namespace common::pool
