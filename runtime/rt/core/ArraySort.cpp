/*
 * Sorts positions rather than elements, so that a tie keeps its original order and the caller can
 * be given the order itself. sortOn reads each record's keys into a table, stable-sorts an index
 * list against it, and only then either rewrites the array or returns a number or an index array.
 * The overload with dynamic arguments just builds the SortKey list and passes it on. numericOrder
 * does the same job for bare numbers without a table.
 */
#include "rt/core/ArraySort.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "rt/core/Property.h"

namespace rt {

namespace {

// One element's value for one key, read once before sorting.
struct KeyValue {
  bool missing = false;  // undefined, or NaN under NUMERIC: sorts last
  double number = 0;
  std::string text;
};

KeyValue keyValueOf(const Value& property, uint32_t options) {
  KeyValue k;
  // Tested before any conversion, so an undefined text key sorts last instead of by the text it
  // would convert to.
  if (property.isUndefined()) {
    k.missing = true;
  } else if (options & SortOptions::NUMERIC) {
    k.number = property.toNumber();
    k.missing = std::isnan(k.number);
  } else {
    k.text = property.toString();
    if (options & SortOptions::CASEINSENSITIVE)
      std::transform(k.text.begin(), k.text.end(), k.text.begin(), [](char c) {
        // Only A to Z change; the bytes of multi-byte UTF-8 characters pass through untouched.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      });
  }
  return k;
}

// -1, 0 or 1 as the number a sorts before, with or after b, NaN last.
int compareNumbers(double a, double b) {
  bool aMissing = std::isnan(a), bMissing = std::isnan(b);
  if (aMissing || bMissing) return static_cast<int>(aMissing) - static_cast<int>(bMissing);
  return a < b ? -1 : (a > b ? 1 : 0);
}

// <0, 0 or >0 as a sorts before, with or after b under the key's options.
int compareKeyValues(const KeyValue& a, const KeyValue& b, uint32_t options) {
  int c;
  if (a.missing || b.missing) {
    // A missing a against a present b gives 1 - 0 = 1, so a goes later; two missing values tie.
    // The negation below covers this case too, which puts missing values first under DESCENDING.
    c = static_cast<int>(a.missing) - static_cast<int>(b.missing);
  } else if (options & SortOptions::NUMERIC) {
    c = compareNumbers(a.number, b.number);
  } else {
    c = a.text.compare(b.text);
    // string::compare may return any int, so it is reduced to its sign before being negated.
    c = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return (options & SortOptions::DESCENDING) ? -c : c;
}

}  // namespace

// For keys {3, NaN, 1}, ascending gives [2, 0, 1] and descending gives [1, 0, 2]. A NaN inside the
// sorted range would break the ordering that stable_sort requires.
std::vector<size_t> numericOrder(std::span<const double> keys, bool descending) {
  // The NaNs are set apart in their own order first, so the numbers sort by a plain comparison.
  std::vector<size_t> order;
  order.reserve(keys.size());
  auto append = [&](bool nan) {
    for (size_t i = 0; i < keys.size(); ++i)
      if (std::isnan(keys[i]) == nan) order.push_back(i);
  };
  if (descending) append(true);
  // Start of the numbers within order: 0 when ascending, the count of NaNs when descending.
  const auto numbers = static_cast<std::ptrdiff_t>(order.size());
  append(false);
  const auto numbersEnd = order.begin() + static_cast<std::ptrdiff_t>(order.size());
  if (descending)
    std::stable_sort(order.begin() + numbers, numbersEnd,
                     [&](size_t a, size_t b) { return keys[a] > keys[b]; });
  else
    std::stable_sort(order.begin() + numbers, numbersEnd,
                     [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  if (!descending) append(true);
  return order;
}

Value sortOn(Array& array, const std::vector<SortKey>& keys) {
  const size_t n = array.length(), width = keys.size();
  // UNIQUESORT and RETURNINDEXEDARRAY apply to the whole sort when any key carries them; the other
  // flags are read per key.
  uint32_t any = 0;
  for (const SortKey& key : keys) any |= key.options;

  // One row per element: key k of element i is at i * width + k. Properties are read here once, so
  // comparisons run no property access and see values that cannot change during the sort.
  std::vector<KeyValue> table(n * width);
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < width; ++k)
      table[i * width + k] = keyValueOf(getProperty(array.get(i), keys[k].name), keys[k].options);
  auto compare = [&](size_t a, size_t b) {
    for (size_t k = 0; k < width; ++k)
      if (int c = compareKeyValues(table[a * width + k], table[b * width + k], keys[k].options))
        return c;
    return 0;
  };

  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return compare(a, b) < 0; });

  // Equal elements are neighbours after sorting, so checking adjacent pairs finds every tie. This
  // returns before the array is touched.
  if (any & SortOptions::UNIQUESORT)
    for (size_t i = 1; i < n; ++i)
      if (compare(order[i - 1], order[i]) == 0) return Value(0);

  if (any & SortOptions::RETURNINDEXEDARRAY) {
    auto indices = make<Array>();
    for (size_t i : order) indices->push(Value(i));
    return indices;
  }
  std::vector<Value> sorted;
  sorted.reserve(n);
  // order holds positions in the old array, so the result is built separately before replacing the
  // items.
  for (size_t i : order) sorted.push_back(array.get(i));
  array.items() = std::move(sorted);
  return Value(ref(&array));
}

Value sortOn(Array& array, const Value& names, const Value& options) {
  std::vector<SortKey> keys;
  auto* nameList = names.asPtr<Array>();
  auto* optionList = options.asPtr<Array>();
  auto optionsAt = [&](size_t i) {
    // A single options value serves every name, while a list is matched by position: names [a, b]
    // with options [16] sort a as NUMERIC and b with no flags.
    return optionList ? optionList->get(i).toUint32() : options.toUint32();
  };
  if (nameList) {
    for (size_t i = 0; i < nameList->length(); ++i)
      keys.push_back({nameList->get(i).toString(), optionsAt(i)});
  } else {
    keys.push_back({names.toString(), optionsAt(0)});
  }
  return sortOn(array, keys);
}

}  // namespace rt
