/*
 * Forwards both directions to the runtime codec; toObject chains them, so an error in either
 * reaches its caller.
 */
#include "vfw/utils/json/Json.h"

#include "rt/codec/Json.h"

namespace vfw::utils::json {

std::string Json::encode(const rt::Value& obj) {
  return rt::encodeJson(obj);
}

rt::Value Json::decode(std::string_view str) {
  return rt::decodeJson(str);
}

rt::Value Json::toObject(const rt::Value& o) {
  return decode(encode(o));
}

}  // namespace vfw::utils::json
