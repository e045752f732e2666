/*
 * Keeps one map from id text to record: push and remove change it, while the lookups only read it
 * through find. The two getters differ from find in leaving a trace line on a miss.
 */
#include "common/manager/BaseResourceManager.h"

#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"

namespace common::manager {

void BaseResourceManager::push(const rt::Ref<ResourceVo>& resource) {
  m_pool[resource->idText()] = resource;
}

BaseResourceManager::ResourceVo* BaseResourceManager::find(const std::string& id) const {
  auto it = m_pool.find(id);
  return it == m_pool.end() ? nullptr : it->second.get();
}

rt::Ref<BaseResourceManager::ResourceVo> BaseResourceManager::getResource(
    const std::string& id) const {
  if (ResourceVo* r = find(id)) return rt::ref(r);
  rt::trace("没有id为" + id + "的资源");
  return nullptr;
}

rt::Value BaseResourceManager::getData(const std::string& id) const {
  if (ResourceVo* r = find(id)) return r->data();
  rt::trace(toString() + "没有id为" + id + "的资源");
  return rt::Value(nullptr);
}

rt::Ref<BaseResourceManager::ResourceVo> BaseResourceManager::remove(const std::string& id) {
  auto it = m_pool.find(id);
  if (it == m_pool.end()) return nullptr;
  // Moved out before the erase, so the record outlives its map entry and can still be disposed and
  // returned. The caller therefore receives a record that is already disposed.
  rt::Ref<ResourceVo> r = std::move(it->second);
  m_pool.erase(it);
  r->dispose();
  return r;
}

namespace {
const rt::ClassRegistration registration = rt::describe<BaseResourceManager>();
}  // namespace

}  // namespace common::manager
