#include "common/pool/BasePool.h"

#include <algorithm>

#include "rt/core/ClassBuilder.h"
#include "vfw/interfaces/IReset.h"

namespace common::pool {

BasePool::BasePool(const rt::Class& pooled) : _class(&pooled) {}

void BasePool::drop(rt::Object* obj) {
  if (!obj || !_class->isInstance(*obj)) return;
  rt::Ref<rt::Object> kept = rt::ref(obj);
  if (std::find(_pool.begin(), _pool.end(), kept) != _pool.end()) return;
  if (auto* resettable = dynamic_cast<vfw::interfaces::IReset*>(obj)) resettable->reset();
  _pool.push_back(std::move(kept));
}

rt::Ref<rt::Object> BasePool::get() {
  if (_pool.empty()) return _class->create();
  rt::Ref<rt::Object> obj = std::move(_pool.front());
  _pool.pop_front();
  return obj;
}

void BasePool::dispose() {
  std::deque<rt::Ref<rt::Object>> idle;
  idle.swap(_pool);
  for (const rt::Ref<rt::Object>& obj : idle)
    if (auto* disposable = dynamic_cast<vfw::interfaces::IDispose*>(obj.get()))
      disposable->dispose();
}

namespace {
const rt::ClassRegistration registration = rt::describe<BasePool>();
}

}  // namespace common::pool
