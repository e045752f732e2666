// Object graphs as trees of plain values and back. The tree is made only of numbers, texts, flags,
// null, arrays and plain objects: every object names its class in "___className", the first
// occurrence of a shared object carries "___id" and later ones "___idRef", contents go in
// "___value" (arrays, dictionaries, vectors, dates, XML) or in named properties listed by
// "___propertiesOrder" (plain objects and objects of registered classes, through their declared
// fields). Also Base64 and compressed text forms of objects and strings, and class lookups.
//
// The working tables are static and live for one top-level call only, so calls must not nest.
#pragma once

#include <string>

#include "rt/core/Class.h"
#include "rt/core/Value.h"

namespace vfw::utils {

class Serializer {
 public:
  // The serialized tree of `obj`; identifiers start again at "1".
  static rt::Value toSerializableObject(const rt::Value& obj);
  // The objects rebuilt from a serialized tree. An unknown class, a class that cannot be made
  // without arguments or a field that cannot be assigned raises the runtime's error.
  static rt::Value toOriginalObject(const rt::Value& obj);
  // toOriginalObject of toSerializableObject.
  static rt::Value clone(const rt::Value& target);

  // The Base64 text of the value's binary object encoding; an error for null.
  static std::string base64EncodeObject(const rt::Value& value);
  // The value read from the binary object encoding in a Base64 text.
  static rt::Value base64DecodeObject(const std::string& text);
  // The Base64 text of the text's UTF-8 bytes.
  static std::string base64EncodeString(const std::string& text);
  // The UTF-8 text of the bytes in a Base64 text.
  static std::string base64DecodeString(const std::string& text);
  // The Base64 text of the text's UTF-8 bytes as a zlib stream.
  static std::string compress(const std::string& text);
  // The text of a compressed Base64 text; IOError when the bytes are not a zlib stream.
  static std::string decompress(const std::string& text);

  // The class of the object `o` holds; null for values that are not objects.
  static const rt::Class* getClassByObject(const rt::Value& o);
  // The class of a dotted name ("a.b.C", "a.b::C", "Array", "Vector.<int>"); null when unknown.
  static const rt::Class* getClassByName(const std::string& name);
  // The dotted class name of a value: "Object", "Array", "Date", "XML", "Vector.<int>",
  // "a.b.C" for objects; "int", "Number", "String", "Boolean", "null", "void" for the rest.
  static std::string getNameClass(const rt::Value& o);
};

}  // namespace vfw::utils
