/*
 * Converts stored resource data on request: getJson builds on getTxt, and both turn missing data
 * into null.
 */
#include "common/manager/TxtManager.h"

#include "rt/core/ClassBuilder.h"
#include "vfw/utils/json/Json.h"

namespace common::manager {

rt::Value TxtManager::getTxt(const std::string& id) const {
  rt::Value data = getData(id);
  return data.isNullish() ? rt::Value(nullptr) : rt::Value(data.toString());
}

rt::Value TxtManager::getJson(const std::string& id) const {
  rt::Value text = getTxt(id);
  // Checking for null alone is enough, since getTxt has already turned undefined data into null.
  return text.isNull() ? rt::Value(nullptr) : vfw::utils::json::Json::decode(text.asString());
}

namespace {
const rt::ClassRegistration registration = rt::describe<TxtManager>().base<BaseResourceManager>();
}  // namespace

}  // namespace common::manager
