// Writes values in the AMF 3 encoding. One writer keeps its string, object and class-description
// tables across the values it writes, so a later value may refer to what an earlier one wrote;
// a fresh writer (as amf3Encode uses) starts with empty tables.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "rt/core/ByteArray.h"
#include "rt/core/PoolAllocator.h"
#include "rt/core/SharedString.h"
#include "rt/core/Value.h"

namespace rt {

class Array;
class Class;
class Date;
class Dictionary;
class PlainObject;
class Vector;
class XML;

class Amf3Writer {
 public:
  // Appends to `out` at its position.
  // The string table starts with room for the texts of a typical record, so it rarely rehashes.
  explicit Amf3Writer(ByteArray& out) : m_out(out) { m_strings.reserve(32); }

  // Writes one value with everything it reaches. RangeError for nesting beyond the limit or a
  // text too long for the encoding.
  void writeValue(const Value& value);

 private:
  void writeU29(uint32_t value);
  void writeLength(size_t length);
  void writeInteger(int64_t value);
  void writeDoubleValue(double value);
  // A text with the string table (empty texts are never shared).
  void writeText(const SharedString& text);
  void writeObject(const Object& object);
  // Writes the reference form and returns true when `object` was written before; otherwise
  // records it and returns false.
  bool writeReference(const Object& object);
  // Writes the traits reference when `key` was written before; otherwise returns false so that
  // the caller writes the traits inline.
  bool writeTraitsReference(const std::string& key);

  void writeArray(const Array& array);
  void writeDate(const Date& date);
  void writeXml(const XML& xml);
  void writeByteArray(const ByteArray& bytes);
  void writeVector(const Vector& vector);
  void writeDictionary(const Dictionary& dictionary);
  void writePlainObject(const PlainObject& object);
  void writeClassInstance(const Object& object, const Class& c);

  // The string table holds the texts' shared handles, so recording a text copies no bytes.
  struct TextHash {
    size_t operator()(const SharedString& text) const noexcept { return text.hash(); }
  };
  using StringTable = std::unordered_map<SharedString, uint32_t, TextHash, std::equal_to<>,
                                         PoolAllocator<std::pair<const SharedString, uint32_t>>>;

  ByteArray& m_out;
  StringTable m_strings;
  std::unordered_map<const Object*, uint32_t> m_objects;
  std::unordered_map<std::string, uint32_t> m_traits;
  int m_depth = 0;
};

}  // namespace rt
