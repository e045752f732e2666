/*
 * Stores and finds values by splitting a dotted name into levels and walking nested plain objects
 * from the process-wide global object. Writing and reading share one walk that creates missing
 * levels, so a read can change the store; the presence test has a walk of its own that changes
 * nothing.
 */
#include "common/center/ParaCenter.h"

#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "vfw/utils/core/global.h"
#include "vfw/utils/math/MyMath.h"

namespace common::center {

namespace {

// Splits at every dot and keeps empty pieces: "a.b" gives {"a", "b"} and "a..b" gives {"a", "",
// "b"}. There is at least one entry even for an empty name, which levels.back() in the callers
// relies on.
std::vector<std::string> levelsOf(const std::string& name) {
  std::vector<std::string> levels;
  size_t start = 0;
  for (size_t dot; (dot = name.find('.', start)) != std::string::npos; start = dot + 1)
    levels.push_back(name.substr(start, dot - start));
  levels.push_back(name.substr(start));
  return levels;
}

// The object that holds the last level of the path, with missing (or null) levels created as
// empty objects. A level holding a plain value cannot hold members: that is an error.
rt::PlainObject& holderOf(const std::string& name, const std::vector<std::string>& levels) {
  rt::PlainObject* at = &vfw::utils::core::global();
  // Stops one level short: for "setting.autoSaveName" only "setting" is walked. A name without a
  // dot yields the global object itself.
  for (size_t i = 0; i + 1 < levels.size(); ++i) {
    rt::Value level = at->get(levels[i]);
    if (level.isNullish()) {
      auto created = rt::make<rt::PlainObject>();
      // The parent must take the new object here, because `at` is a raw pointer and `created` ends
      // with this block.
      at->set(levels[i], created);
      at = created.get();
    } else if (auto* object = level.asPtr<rt::PlainObject>()) {
      at = object;
    } else {
      throw rt::TypeError("[ParaCenter]" + name + ": " + levels[i] +
                          " holds a value, not an object");
    }
  }
  return *at;
}

}  // namespace

void ParaCenter::setValue(const std::string& name, const rt::Value& value, bool traceInfo) {
  if (traceInfo) rt::trace("setvalue", name, value.toString());
  auto levels = levelsOf(name);
  holderOf(name, levels).set(levels.back(), value);
}

rt::Value ParaCenter::getValue(const std::string& name, bool emptyAsNull) {
  auto levels = levelsOf(name);
  rt::PlainObject& holder = holderOf(name, levels);
  rt::Value value = holder.get(levels.back());
  if (value.isNullish()) {
    // The default is written back, not just returned; a null stored for `emptyAsNull` still counts
    // as absent in hasValue.
    value = emptyAsNull ? rt::Value::null() : rt::Value("");
    holder.set(levels.back(), value);
  }
  return value;
}

bool ParaCenter::hasValue(const std::string& name) {
  rt::Value at(&vfw::utils::core::global());
  for (const std::string& level : levelsOf(name)) {
    auto* object = at.asPtr<rt::PlainObject>();
    // A plain value in the middle of the path answers false here, where getValue and setValue
    // throw.
    if (!object) return false;
    at = object->get(level);
    if (at.isNullish()) return false;
  }
  return true;
}

void ParaCenter::loadXMLListValue(const std::vector<rt::Ref<rt::XML>>& list) {
  for (const auto& element : list)
    if (element) setValue(element->attribute("name"), element->attribute("value"));
}

std::string ParaCenter::replaceVars(const std::string& text) {
  return vfw::utils::math::MyMath::checkStringVar(text);
}

}  // namespace common::center
