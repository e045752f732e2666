// Reads values in the AMF 3 encoding. One reader keeps its string, object and class-description
// tables across the values it reads (a fresh reader, as amf3Decode uses, starts empty).
//
// Objects are recorded in the object table as soon as they are made, before their contents are
// read, so that references from inside their own contents (cycles) resolve. Every length and count
// is checked against the bytes that remain before anything is allocated, every reference index
// against its table, and nesting is limited, so hostile input fails with an error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt/core/ByteArray.h"
#include "rt/core/Value.h"

namespace rt {

class Amf3Reader {
 public:
  explicit Amf3Reader(ByteArray& in) : m_in(in) {}

  // Reads one value at the buffer's position and moves past it. On an error the buffer's
  // position and the reader's tables are as they were before the value.
  Value readValue();

 private:
  // The description of a class as the encoding carries it.
  struct Traits {
    std::string className;
    bool dynamic = false;
    bool externalizable = false;
    std::vector<std::string> sealed;
  };

  Value readAny();
  uint32_t readU29();
  // A text with the string table.
  std::string readText();
  std::string readBytesAsText(size_t length);
  // The count of an inline header, checked against the bytes left (each item needs `minBytes`).
  size_t checkedCount(uint32_t header, size_t minBytes);
  // The object a reference header points to.
  Value objectAt(uint32_t header) const;
  size_t addObject(Value object);

  Value readInteger();
  Value readDate();
  Value readXml();
  Value readArray();
  Value readObject();
  const Traits& readTraits(uint32_t header);
  Value readByteArray();
  Value readNumericVector(uint8_t marker);
  Value readObjectVector();
  Value readDictionary();

  ByteArray& m_in;
  std::vector<std::string> m_strings;
  std::vector<Value> m_objects;
  std::vector<Traits> m_traits;
  int m_depth = 0;
};

}  // namespace rt
