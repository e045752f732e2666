// Operations on arrays of records (objects with named properties). Property comparisons use
// loose equality: the number 1 equals the text "1".
#pragma once

#include <string>

#include "rt/core/Array.h"
#include "rt/core/Value.h"

namespace vfw::utils {

class ArrayUtil {
 public:
  // The first element whose property `name` equals `value`, or null.
  static rt::Value getElementByValue(const rt::Array& array, const std::string& name,
                                     const rt::Value& value);
  // The sum of the elements as numbers.
  static double countAllNum(const rt::Array& arr);
  // Removes the first element identical to `obj` and returns it; null when there is none.
  static rt::Value remove(rt::Array& array, const rt::Value& obj);
  // Removes every element whose property equals `value`; returns them in their former order.
  static rt::Ref<rt::Array> removeByValue(rt::Array& array, const std::string& paraname,
                                          const rt::Value& value);
  // Puts newObj in place of the first element whose property equals `value`; its position or -1.
  static int replaceByValue(rt::Array& array, const std::string& paraname, const rt::Value& value,
                            const rt::Value& newObj);
  // Whether some element equals `value`.
  static bool contain(const rt::Array& array, const rt::Value& value);
  // A shuffled copy; every order is equally likely.
  static rt::Ref<rt::Array> randomArr(const rt::Array& arr);
  // Inserts the elements, in order, before position `index`.
  static void pushByIndex(rt::Array& arr, int index, const rt::Array& elements);
  // Moves every element whose property `para` equals `val` to the front (in reverse order of
  // their former positions); returns the array.
  static rt::Ref<rt::Array> topArr(const std::string& para, const rt::Value& val, rt::Array& arr);
  // The values of an object's properties (a plain object's members, a dictionary's values, an
  // array's elements).
  static rt::Ref<rt::Array> getArr(const rt::Value& obj);
  // Whether every element's property equals `paravalue` (true for an empty array).
  static bool check(const rt::Array& arr, const std::string& paraname, const rt::Value& paravalue);
  // Replaces every element by its whole 32-bit value (text that is not a number gives 0).
  static void allToInt(rt::Array& arr);
  // The non-empty pieces of `str` between separators, as numbers when NumberValue.
  static rt::Ref<rt::Array> split(const std::string& str, const std::string& sliceStr = ",",
                                  bool NumberValue = false);
  // The elements grouped by the first class of `classes` they are instances of (others left
  // out); a group whose entry in `sortBy` is not null is sorted on that property (or properties).
  static rt::Ref<rt::Array> sortByClass(const rt::Array& arr, const rt::Array& classes,
                                        const rt::Array& sortBy, uint32_t sortOptions = 0);
};

}  // namespace vfw::utils
