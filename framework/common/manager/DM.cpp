#include "common/manager/DM.h"

#include <cmath>

#include "common/manager/CsvManager.h"
#include "rt/core/Class.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/Trace.h"

namespace common::manager {

namespace {

// The nesting depth of further keys that `param` asks for: its whole number minus 1 (null or not a
// number reads as 0; an empty text reads as 0 too, so both give -1, which behaves as 0).
int keyDepth(const rt::Value& param) {
  double n = param.toNumber();
  return (std::isnan(n) ? 0 : static_cast<int>(n)) - 1;
}

// Assignment of a text to a field the way the runtime converts on assignment: numbers, flags and
// texts convert; a field of an object type cannot take a text (nor an object of another class).
bool assignable(const rt::Field& field, const rt::Value& value) {
  const std::string type = field.typeName();
  if (type == "int" || type == "uint" || type == "Number" || type == "Boolean" ||
      type == "String" || type == "*")
    return true;
  if (!value.isObject()) return false;
  const rt::Class* c = rt::ClassSpace::global().find(type);
  return c && c->isInstance(*value.asObject());
}

}  // namespace

rt::Ref<DM> DM::getInstance() {
  return getInstanceOrCreate<DM>();
}

void DM::importVo(const common::net::resource::ResourceVo& r) {
  if (r.typeText() != "csv") {
    rt::trace(r.idText() + "为非csv类型");
    return;
  }
  rt::Ref<vfw::utils::csv::Csv> csv = CsvManager::decode(r.data());
  if (!csv) return;
  std::vector<rt::SharedString> header;
  if (auto h = csv->header())
    for (const rt::Value& name : *h) header.emplace_back(name.toString());
  pool.insert_or_assign(r.idText(),
                        Table(csv->data.as<rt::Array>(), std::move(header), keyDepth(r.param)));
}

rt::Value DM::get(std::string_view resourceId, const rt::Value& key, rt::Object* inject) {
  if (key.isString()) return getInstance()->lookup(resourceId, key.asString(), inject);
  return getInstance()->lookup(resourceId, key.toString(), inject);
}

rt::Value DM::lookup(std::string_view resourceId, std::string_view key, rt::Object* inject) const {
  const size_t comma = key.find(',');
  const std::string_view first = key.substr(0, comma);
  auto table = pool.find(resourceId);
  if (table == pool.end()) {
    rt::trace("静态数据中不存在[" + std::string(resourceId) + "]的数据池");
    return rt::Value(nullptr);
  }
  rt::PlainObject* entry = table->second.find(first);
  if (!entry) {
    rt::trace("静态数据[" + std::string(resourceId) + "]中不存在主键为[" + std::string(first) +
              "]的数据");
    return rt::Value(nullptr);
  }
  rt::Value found(entry);
  for (size_t start = comma; start != std::string_view::npos;) {
    const size_t end = key.find(',', start + 1);
    const std::string_view further = key.substr(start + 1, end - start - 1);
    start = end;
    rt::Value next;
    if (auto* object = found.asPtr<rt::PlainObject>()) next = object->get(further);
    if (next.isNullish())
      rt::trace("静态数据[" + std::string(resourceId) + "]中不存在多重键为[" + std::string(key) +
                "]的数据");
    else
      found = std::move(next);
  }
  if (inject) injectInto(*inject, found, resourceId, key);
  return found;
}

void DM::injectInto(rt::Object& target, const rt::Value& found, std::string_view resourceId,
                    std::string_view key) {
  auto* record = found.asPtr<rt::PlainObject>();
  if (!record) return;
  for (const rt::Field* field : target.rtClass().fields()) {
    if (field->accessor || !field->set || !record->has(field->name)) continue;
    rt::Value value = record->get(field->name);
    if (assignable(*field, value)) {
      field->set(target, value);
      continue;
    }
    rt::trace("非法的静态数据直接映射！对象[" + target.toString() + "]的[" + field->name +
              "]属性,映射csv资源[" + std::string(resourceId) + "]的[" + std::string(key) +
              "]上的属性[" + field->name + "]");
  }
}

namespace {
const rt::ClassRegistration registration = rt::describe<DM>().base<vfw::utils::core::Singleton>();
}  // namespace

}  // namespace common::manager
