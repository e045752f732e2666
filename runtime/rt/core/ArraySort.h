// Sorting an array of records by named properties, with the SortOptions flags of Array.h for each
// property: text order by default (UTF-8 byte order), CASEINSENSITIVE folds ASCII letters, NUMERIC
// compares the values as numbers, DESCENDING reverses. Undefined values and NaN sort after every
// other value (before them when descending). The sort is stable.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rt/core/Array.h"

namespace rt {

struct SortKey {
  std::string name;
  uint32_t options = 0;
};

// The positions of numeric keys in sorted order, by the same rule as a NUMERIC sortOn: ascending
// (descending when asked), NaN after every number (before them when descending), stable. For
// callers that sort things other than arrays (the children of a container) by a number.
std::vector<size_t> numericOrder(std::span<const double> keys, bool descending = false);

// Sorts in place and returns the array itself. With UNIQUESORT (on any key) and two elements that
// tie on every key, returns 0 and leaves the array unchanged. With RETURNINDEXEDARRAY, returns a
// new array of the elements' positions in sorted order and leaves the array unchanged.
Value sortOn(Array& array, const std::vector<SortKey>& keys);

// The same with dynamic arguments: `names` is a name or an array of names; `options` is one set of
// flags for every name, or an array with the flags of each name in turn (missing entries are 0).
Value sortOn(Array& array, const Value& names, const Value& options = Value(0));

}  // namespace rt
