// The runtime's binary object encoding (AMF 3): one value with everything it reaches, with shared
// strings, objects and class descriptions written once and referred to afterwards.
#pragma once

#include "rt/core/ByteArray.h"
#include "rt/core/Value.h"

namespace rt {

// The AMF 3 bytes of `value`, positioned at the start.
Ref<ByteArray> amf3Encode(const Value& value);

// Reads one AMF 3 value at the buffer's position and moves the position past it. Malformed or
// truncated input raises an rt::Error (EOFError at the end of the data, RangeError for a bad
// reference or length, TypeError for an unknown marker) and leaves the position where it was.
Value amf3Decode(ByteArray& bytes);

}  // namespace rt
