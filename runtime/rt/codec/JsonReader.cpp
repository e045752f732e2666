#include <simdjson.h>

#include "rt/codec/Json.h"
#include "rt/codec/JsonFault.h"
#include "rt/codec/TextPosition.h"
#include "rt/core/Array.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"

namespace rt {

namespace {

// The runtime's error number for invalid JSON input.
constexpr int INVALID_JSON = 1132;

// One parser serves every read: it keeps its buffers, which makes small reads cheap. The runtime
// is single-threaded; thread_local keeps tools that use threads safe too.
simdjson::dom::parser& sharedParser() {
  static_assert(simdjson::DEFAULT_MAX_DEPTH == JSON_MAX_DEPTH);
  thread_local simdjson::dom::parser parser;
  return parser;
}

Value build(const simdjson::dom::element& e) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::ARRAY: {
      const simdjson::dom::array items = e.get_array().value_unsafe();
      auto array = make<Array>();
      array->items().reserve(items.size());
      for (simdjson::dom::element item : items) array->items().push_back(build(item));
      return array;
    }
    case element_type::OBJECT: {
      const simdjson::dom::object members = e.get_object().value_unsafe();
      auto object = make<PlainObject>();
      object->reserve(members.size());
      for (simdjson::dom::key_value_pair member : members)
        object->set(member.key, build(member.value));
      return object;
    }
    case element_type::INT64:
      return Value(e.get_int64().value_unsafe());
    case element_type::UINT64:
      return Value(e.get_uint64().value_unsafe());
    case element_type::DOUBLE:
      return Value(e.get_double().value_unsafe());
    case element_type::STRING:
      return Value(e.get_string().value_unsafe());
    case element_type::BOOL:
      return Value(e.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
      break;
  }
  return Value::null();
}

[[noreturn]] void fail(std::string_view text, size_t skipped, simdjson::error_code code) {
  const std::string_view body = text.substr(skipped);
  const std::optional<JsonFault> fault = findJsonFault(body, JSON_MAX_DEPTH);
  if (!fault) {
    throw SyntaxError(std::string("JSON parse error: ") + simdjson::error_message(code),
                      INVALID_JSON);
  }
  throw SyntaxError("JSON parse error: " + fault->reason + " at " +
                        TextPosition::of(text, skipped + fault->offset).describe(),
                    INVALID_JSON);
}

}  // namespace

Value decodeJson(std::string_view text) {
  const size_t skipped = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  const std::string_view body = text.substr(skipped);
  simdjson::dom::element root;
  const simdjson::error_code code = sharedParser().parse(body.data(), body.size(), true).get(root);
  if (code) fail(text, skipped, code);
  return build(root);
}

}  // namespace rt
