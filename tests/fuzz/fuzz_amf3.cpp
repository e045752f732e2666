// The AMF 3 reader on arbitrary bytes: nothing may crash, hang or leak; an error is the only way to
// refuse input. What it reads must write, and that writing must read back and write to the same
// bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "rt/amf/Amf3.h"
#include "rt/core/Error.h"
#include "rt/core/ObjectGraph.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto input = rt::make<rt::ByteArray>(std::vector<uint8_t>(data, data + size));
  rt::Value value;
  try {
    value = rt::amf3Decode(*input);
  } catch (const rt::Error&) {
    if (input->position() != 0) std::abort();  // a failed read leaves the position
    return 0;
  }
  auto first = rt::amf3Encode(value);
  rt::Value again = rt::amf3Decode(*first);
  if (first->bytesAvailable() != 0) std::abort();
  if (rt::amf3Encode(again)->bytes() != first->bytes()) std::abort();
  rt::releaseGraph(value);
  rt::releaseGraph(again);
  return 0;
}
