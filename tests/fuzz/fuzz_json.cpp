// The JSON reader against simdjson's public DOM on arbitrary text: both must accept the same
// texts, and what ours builds must hold the same values (a repeated name keeps its first place
// and its last value). What it reads must write, and that text must read back to the same text.
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "rt/codec/Json.h"
#include "rt/core/Array.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"

namespace {

bool same(const rt::Value& ours, simdjson::dom::element theirs) {
  switch (theirs.type()) {
    case simdjson::dom::element_type::NULL_VALUE:
      return ours.isNull();
    case simdjson::dom::element_type::BOOL:
      return ours.isBoolean() && ours.asBool() == bool(theirs);
    case simdjson::dom::element_type::INT64:
      return ours.isNumber() && ours.toNumber() == static_cast<double>(int64_t(theirs));
    case simdjson::dom::element_type::UINT64:
      return ours.isNumber() && ours.toNumber() == static_cast<double>(uint64_t(theirs));
    case simdjson::dom::element_type::DOUBLE:
      return ours.isNumber() && ours.toNumber() == double(theirs);
    case simdjson::dom::element_type::STRING:
      return ours.isString() && ours.asString() == std::string_view(theirs);
    case simdjson::dom::element_type::ARRAY: {
      auto* array = ours.asPtr<rt::Array>();
      simdjson::dom::array items = theirs;
      if (!array || array->length() != items.size()) return false;
      size_t i = 0;
      for (simdjson::dom::element item : items)
        if (!same(array->get(i++), item)) return false;
      return true;
    }
    case simdjson::dom::element_type::OBJECT: {
      auto* object = ours.asPtr<rt::PlainObject>();
      if (!object) return false;
      std::vector<std::string_view> order;
      std::map<std::string_view, simdjson::dom::element> last;
      for (auto field : simdjson::dom::object(theirs)) {
        if (!last.count(field.key)) order.push_back(field.key);
        last[field.key] = field.value;
      }
      if (object->size() != order.size()) return false;
      size_t i = 0;
      for (const auto& [name, value] : object->members())
        if (std::string_view(name) != order[i++] || !same(value, last[name])) return false;
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Ours skips a leading byte-order mark; simdjson is given the text after it.
  std::string_view body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  static simdjson::dom::parser parser;
  simdjson::padded_string padded(body);
  simdjson::dom::element theirs;
  const bool theyAccept = parser.parse(padded).get(theirs) == simdjson::SUCCESS;
  rt::Value ours;
  bool weAccept = true;
  try {
    ours = rt::decodeJson(text);
  } catch (const rt::SyntaxError&) {
    weAccept = false;
  }
  if (weAccept != theyAccept) std::abort();
  if (!weAccept) return 0;
  if (!same(ours, theirs)) std::abort();
  const std::string written = rt::encodeJson(ours);
  if (rt::encodeJson(rt::decodeJson(written)) != written) std::abort();
  return 0;
}
