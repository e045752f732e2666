// The serializer's rebuild on arbitrary trees (read from JSON text): nothing may crash, hang or
// leak; unknown classes, bad identifiers and unassignable fields raise errors. A rebuilt graph
// must serialize, and that tree must rebuild again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rt/codec/Json.h"
#include "rt/core/Error.h"
#include "rt/core/ObjectGraph.h"
#include "vfw/utils/Serializer.h"

using vfw::utils::Serializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::Value tree;
  try {
    tree = rt::decodeJson(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const rt::Error&) {
    return 0;
  }
  rt::Value rebuilt;
  try {
    rebuilt = Serializer::toOriginalObject(tree);
  } catch (const rt::Error&) {
    return 0;
  }
  rt::Value again = Serializer::toOriginalObject(Serializer::toSerializableObject(rebuilt));
  rt::releaseGraph(rebuilt);
  rt::releaseGraph(again);
  return 0;
}
