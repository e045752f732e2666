// The program's JSON codec: compact text from values and values from text, over the runtime's
// reader and writer.
#pragma once

#include <string>
#include <string_view>

#include "rt/core/Value.h"

namespace vfw::utils::json {

class Json {
 public:
  // The compact JSON text of the value (no spaces or line breaks; undefined members left out).
  static std::string encode(const rt::Value& obj);
  // The value the text describes; invalid JSON raises the reader's SyntaxError.
  static rt::Value decode(std::string_view str);
  // decode(encode(o)): a deep copy made of plain objects, arrays, texts, numbers, booleans and
  // null.
  static rt::Value toObject(const rt::Value& o);
};

}  // namespace vfw::utils::json
