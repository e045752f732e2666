// The base of the runtime's data containers (arrays, plain objects, dictionaries, vectors): the
// values that decoded data can make refer to themselves. Every container is known to the cycle
// collector from construction to destruction, so that a cycle of them is freed once nothing
// outside it refers to it.
#pragma once

#include "rt/core/CycleCollector.h"
#include "rt/core/Object.h"

namespace rt {

class Container : public Object {
 public:
  ~Container() override { CycleCollector::untrack(*this); }

 protected:
  Container() { CycleCollector::track(*this); }
};

}  // namespace rt
