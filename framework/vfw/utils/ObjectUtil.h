// Tables of records (objects mapping keys to records), and copying and comparing of objects.
#pragma once

#include <string>

#include "rt/core/Array.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Value.h"

namespace vfw::utils {

class ObjectUtil {
 public:
  // A table keyed by each element's `mainKey` property as text; a later element replaces an
  // earlier one with the same key.
  static rt::Ref<rt::PlainObject> tableToObject(const rt::Array& arr,
                                                const std::string& mainKey = "id");
  // The table's records as an array; with saveKey each record gets its key under saveMainKey;
  // with a `sort` name the array is sorted on that property with the runtime's sort options.
  static rt::Ref<rt::Array> tableToArray(const rt::Value& obj, const std::string& sort = "",
                                         uint32_t options = 0, bool saveKey = false,
                                         const std::string& saveMainKey = "mainKey");
  // One new object with the properties of every object of `paras`, later ones winning.
  static rt::Ref<rt::PlainObject> combineObject(const rt::Array& paras);
  // Gives `target` each property that the binary object encoding writes for `data` and that is
  // null or missing in `target`.
  static void cleanNull(const rt::Value& data, const rt::Value& target);
  // A copy through JSON: only plain data survives.
  static rt::Value deepClone(const rt::Value& obj);
  // A copy through the runtime's binary object encoding.
  static rt::Value deepCloneObject(const rt::Value& obj);
  // A shallow copy: a new object of the same class with the fields, read-write properties and
  // dynamic properties of `obj` copied by reference; primitives, classes and functions as they are.
  static rt::Value clone(const rt::Value& obj);
  // Whether the value is a flag, a number or a text.
  static bool isPrimitiveType(const rt::Value& o);
  // Whether both values give the same bytes under the binary object encoding.
  static bool equals(const rt::Value& a, const rt::Value& b);
};

}  // namespace vfw::utils
