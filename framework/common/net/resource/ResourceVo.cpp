/*
 * Keeps a resource's identity, load flags and data in step. setBySrc derives the identity from a
 * path, setData stores a result and marks it loaded, and removeData and dispose undo that while
 * leaving the identity in place.
 */
#include "common/net/resource/ResourceVo.h"

#include "rt/core/ClassBuilder.h"

namespace common::net::resource {

ResourceVo::ResourceVo(const std::string& path)
    : id(nullptr), src(nullptr), type(nullptr), team(nullptr), param(nullptr) {
  if (!path.empty()) setBySrc(path);
}

void ResourceVo::setBySrc(const std::string& path) {
  src = rt::Value(path);
  // Without a "/" rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  const size_t dot = name.find('.');
  id = rt::Value(name.substr(0, dot));
  if (dot == std::string::npos) {
    type = rt::Value(nullptr);
  } else {
    const size_t next = name.find('.', dot + 1);
    // For "ui/main.v2.swf" the dots are at 4 and 7, giving id "main" and type "v2"; with one dot
    // the rest of the name is taken.
    type = rt::Value(name.substr(dot + 1, next == std::string::npos ? next : next - dot - 1));
  }
  loaded = false;
  size = -1;
}

void ResourceVo::setData(rt::Value value) {
  m_data = std::move(value);
  loaded = true;
}

void ResourceVo::removeData() {
  m_data = rt::Value(nullptr);
  // Unlike dispose, this leaves the failed flag as it was.
  loaded = false;
}

void ResourceVo::dispose() {
  loaded = false;
  failed = false;
  m_data = rt::Value(nullptr);
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<ResourceVo>()
        .field("id", &ResourceVo::id)
        .field("src", &ResourceVo::src)
        .field("type", &ResourceVo::type)
        .field("size", &ResourceVo::size)
        .field("loadwhenstart", &ResourceVo::loadwhenstart)
        .field("team", &ResourceVo::team)
        .field("param", &ResourceVo::param)
        .field("paramObj", &ResourceVo::paramObj)
        .field("crypto", &ResourceVo::crypto)
        .field("binaryMode", &ResourceVo::binaryMode)
        .field("loaded", &ResourceVo::loaded)
        .field("failed", &ResourceVo::failed)
        .field("retryCount", &ResourceVo::retryCount)
        .property("data", &ResourceVo::data, &ResourceVo::setData);
}  // namespace

}  // namespace common::net::resource
