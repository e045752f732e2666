#include "vfw/utils/ArrayUtil.h"

#include <algorithm>

#include "rt/core/ArraySort.h"
#include "rt/core/Class.h"
#include "rt/core/Dictionary.h"
#include "rt/core/NumberText.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Property.h"
#include "rt/core/Random.h"
#include "vfw/utils/Paster.h"

namespace vfw::utils {

namespace {

bool propertyEquals(const rt::Value& element, const std::string& name, const rt::Value& value) {
  return rt::getProperty(element, name).looseEquals(value);
}

}  // namespace

rt::Value ArrayUtil::getElementByValue(const rt::Array& array, const std::string& name,
                                       const rt::Value& value) {
  for (const rt::Value& e : array)
    if (propertyEquals(e, name, value)) return e;
  return rt::Value::null();
}

double ArrayUtil::countAllNum(const rt::Array& arr) {
  double sum = 0;
  for (const rt::Value& e : arr) sum += e.toNumber();
  return sum;
}

rt::Value ArrayUtil::remove(rt::Array& array, const rt::Value& obj) {
  int at = array.indexOf(obj);
  if (at < 0) return rt::Value::null();
  return array.splice(at, 1)->get(0);
}

rt::Ref<rt::Array> ArrayUtil::removeByValue(rt::Array& array, const std::string& paraname,
                                            const rt::Value& value) {
  auto removed = rt::make<rt::Array>();
  std::vector<rt::Value> kept;
  for (const rt::Value& e : array)
    (propertyEquals(e, paraname, value) ? removed->items() : kept).push_back(e);
  array.items() = std::move(kept);
  return removed;
}

int ArrayUtil::replaceByValue(rt::Array& array, const std::string& paraname, const rt::Value& value,
                              const rt::Value& newObj) {
  for (size_t i = 0; i < array.length(); ++i)
    if (propertyEquals(array.get(i), paraname, value)) {
      array.set(i, newObj);
      return static_cast<int>(i);
    }
  return -1;
}

bool ArrayUtil::contain(const rt::Array& array, const rt::Value& value) {
  return std::any_of(array.begin(), array.end(),
                     [&](const rt::Value& e) { return e.looseEquals(value); });
}

rt::Ref<rt::Array> ArrayUtil::randomArr(const rt::Array& arr) {
  auto out = rt::make<rt::Array>(arr.items());
  auto& items = out->items();
  // Take a random one of the first n elements to the end, n times.
  for (size_t n = items.size(); n > 0; --n) {
    size_t at = std::min(static_cast<size_t>(rt::random() * static_cast<double>(n)), n - 1);
    rt::Value picked = std::move(items[at]);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
    items.push_back(std::move(picked));
  }
  return out;
}

void ArrayUtil::pushByIndex(rt::Array& arr, int index, const rt::Array& elements) {
  arr.splice(index, 0, elements.items());
}

rt::Ref<rt::Array> ArrayUtil::topArr(const std::string& para, const rt::Value& val,
                                     rt::Array& arr) {
  auto& items = arr.items();
  for (size_t i = 0, n = items.size(); i < n; ++i)
    if (propertyEquals(items[i], para, val))
      std::rotate(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i),
                  items.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  return rt::ref(&arr);
}

rt::Ref<rt::Array> ArrayUtil::getArr(const rt::Value& obj) {
  auto out = rt::make<rt::Array>();
  if (auto* plain = obj.asPtr<rt::PlainObject>())
    for (const auto& [name, value] : plain->members()) out->push(value);
  else if (auto* dictionary = obj.asPtr<rt::Dictionary>())
    for (const auto& [key, value] : dictionary->entries()) out->push(value);
  else if (auto* array = obj.asPtr<rt::Array>())
    out->items() = array->items();
  return out;
}

bool ArrayUtil::check(const rt::Array& arr, const std::string& paraname,
                      const rt::Value& paravalue) {
  return std::all_of(arr.begin(), arr.end(),
                     [&](const rt::Value& e) { return propertyEquals(e, paraname, paravalue); });
}

void ArrayUtil::allToInt(rt::Array& arr) {
  for (rt::Value& e : arr.items()) e = e.toInt32();
}

rt::Ref<rt::Array> ArrayUtil::split(const std::string& str, const std::string& sliceStr,
                                    bool NumberValue) {
  auto out = rt::make<rt::Array>();
  rt::Ref<rt::Array> pieces = Paster::split(str, sliceStr);
  for (const rt::Value& piece : *pieces) {
    const std::string_view text = piece.asString();
    if (text.empty()) continue;
    out->push(NumberValue ? rt::Value(rt::stringToNumber(text)) : piece);
  }
  return out;
}

rt::Ref<rt::Array> ArrayUtil::sortByClass(const rt::Array& arr, const rt::Array& classes,
                                          const rt::Array& sortBy, uint32_t sortOptions) {
  std::vector<rt::Ref<rt::Array>> groups;
  for (size_t i = 0; i < classes.length(); ++i) groups.push_back(rt::make<rt::Array>());
  for (const rt::Value& e : arr)
    for (size_t i = 0; i < classes.length(); ++i) {
      auto* c = classes.get(i).asPtr<rt::Class>();
      if (c && rt::isInstanceOf(e.asObject(), *c)) {
        groups[i]->push(e);
        break;
      }
    }
  auto out = rt::make<rt::Array>();
  for (size_t i = 0; i < groups.size(); ++i) {
    rt::Value by = sortBy.get(i);
    if (!by.isNullish()) rt::sortOn(*groups[i], by, sortOptions);
    out->items().insert(out->items().end(), groups[i]->begin(), groups[i]->end());
  }
  return out;
}

}  // namespace vfw::utils
