// JSON text (RFC 8259) to and from runtime values.
//
// Reading builds plain objects (members in document order; a repeated name keeps its first place
// and its last value), arrays, texts, booleans and null; whole numbers that fit in 32 bits become
// int values, every other number a number value. Writing is compact (no spaces or line breaks),
// prints numbers in their shortest round-trip form and keeps non-ASCII text as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "rt/core/Value.h"

namespace rt {

// The value that the JSON text describes. Invalid JSON raises a SyntaxError that names the line,
// column and byte offset of the fault; nothing is returned half-built. A leading UTF-8 byte-order
// mark is skipped. Numbers beyond the range of a double or of a 64-bit integer are refused.
Value decodeJson(std::string_view text);

// The compact JSON text of a value:
// - members whose value is undefined or a function are left out; in arrays both read null;
// - numbers that are not finite are written as null;
// - strings escape quote, backslash and control characters (\b \f \n \r \t, else \u00XX);
// - arrays, plain objects and dictionaries (keys by their text) are written by content, a date as
//   its text form (as the runtime's dates convert for JSON), an XML value as its markup, and any
//   other object through the declared fields of its class;
// - a top-level undefined or function writes null.
// A cycle raises a TypeError, nesting deeper than the reader accepts a RangeError, and a
// dictionary with an object key a TypeError.
std::string encodeJson(const Value& value);

// The deepest nesting of arrays and objects that both directions accept.
constexpr size_t JSON_MAX_DEPTH = 1024;

}  // namespace rt
