// The base of the registry's managers: resource records filed by identifier. A record stays filed
// until removed; removing disposes it.
#pragma once

#include <string>
#include <unordered_map>

#include "common/net/resource/ResourceVo.h"
#include "rt/core/Object.h"

namespace common::manager {

class BaseResourceManager : public rt::Object {
 public:
  using ResourceVo = common::net::resource::ResourceVo;
  using Pool = std::unordered_map<std::string, rt::Ref<ResourceVo>>;

  // Files the record under its id, replacing (without disposing) a record of the same id.
  virtual void push(const rt::Ref<ResourceVo>& resource);
  // The record, or null after the trace line "没有id为<id>的资源".
  rt::Ref<ResourceVo> getResource(const std::string& id) const;
  // The record's data, or null after the same line led by the manager's text form.
  rt::Value getData(const std::string& id) const;
  // Disposes, unfiles and returns the record; null when none is filed under `id`.
  virtual rt::Ref<ResourceVo> remove(const std::string& id);
  bool hasResource(const std::string& id) const { return m_pool.contains(id); }
  const Pool& pool() const { return m_pool; }

 protected:
  // The record filed under `id`, or null, without any trace.
  ResourceVo* find(const std::string& id) const;

 private:
  Pool m_pool;
};

}  // namespace common::manager
