// The type markers of the AMF 3 encoding and the limits shared by its reader and writer.
#pragma once

#include <cstdint>

namespace rt::amf3 {

enum Marker : uint8_t {
  Undefined = 0x00,
  Null = 0x01,
  False = 0x02,
  True = 0x03,
  Integer = 0x04,
  Double = 0x05,
  String = 0x06,
  XmlDocument = 0x07,
  Date = 0x08,
  Array = 0x09,
  Object = 0x0A,
  Xml = 0x0B,
  ByteArray = 0x0C,
  VectorInt = 0x0D,
  VectorUint = 0x0E,
  VectorDouble = 0x0F,
  VectorObject = 0x10,
  Dictionary = 0x11,
};

// The variable-length unsigned integer holds 29 bits; integers hold the signed 29-bit range.
constexpr uint32_t kU29Max = 0x1FFFFFFF;
constexpr int32_t kIntegerMin = -(1 << 28);
constexpr int32_t kIntegerMax = (1 << 28) - 1;
// Lengths, counts and reference indexes travel shifted left by one flag bit.
constexpr uint32_t kLengthMax = kU29Max >> 1;

// Values nested deeper than this are refused, so that neither side can exhaust the stack.
constexpr int kMaxNesting = 512;

}  // namespace rt::amf3
