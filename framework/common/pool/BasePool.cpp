#include "common/pool/BasePool.h"

#include <algorithm>

#include "rt/core/ClassBuilder.h"
#include "vfw/interfaces/IReset.h"

namespace common::pool {

BasePool::BasePool(const rt::Class& pooled) : _class(&pooled) {}

void BasePool::drop(rt::Object* obj) {
  if (!obj || !_class->isInstance(*obj)) return;
  rt::Ref<rt::Object> kept = rt::ref(obj);
  if (std::find(_pool.begin() + static_cast<std::ptrdiff_t>(_head), _pool.end(), kept) !=
      _pool.end())
    return;
  if (auto* resettable = dynamic_cast<vfw::interfaces::IReset*>(obj)) resettable->reset();
  // The taken slots at the front go once they are half the buffer, before it would grow.
  if (_head > 0 && _head >= _pool.size() / 2) {
    _pool.erase(_pool.begin(), _pool.begin() + static_cast<std::ptrdiff_t>(_head));
    _head = 0;
  }
  _pool.push_back(std::move(kept));
}

rt::Ref<rt::Object> BasePool::get() {
  if (_head == _pool.size()) return _class->create();
  rt::Ref<rt::Object> obj = std::move(_pool[_head++]);
  if (_head == _pool.size()) {
    _pool.clear();
    _head = 0;
  }
  return obj;
}

void BasePool::dispose() {
  std::vector<rt::Ref<rt::Object>> idle;
  idle.swap(_pool);
  _head = 0;
  for (const rt::Ref<rt::Object>& obj : idle)  // the taken slots before the old head are empty
    if (auto* disposable = dynamic_cast<vfw::interfaces::IDispose*>(obj.get()))
      disposable->dispose();
}

namespace {
const rt::ClassRegistration registration = rt::describe<BasePool>();
}

}  // namespace common::pool
