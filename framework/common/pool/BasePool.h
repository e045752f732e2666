// A pool of reusable objects of one class: dropped objects wait, oldest first, for the next get.
#pragma once

#include <deque>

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
  int length() const { return static_cast<int>(_pool.size()); }
  // Disposes the idle objects that can be, and empties the pool.
  void dispose() override;

 protected:
  std::deque<rt::Ref<rt::Object>> _pool;
  const rt::Class* _class;
};

}  // namespace common::pool
