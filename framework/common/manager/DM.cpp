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

// The object under `name`, made when missing. A member that holds a text cannot take further keys;
// that row's deeper columns then go nowhere, as writing into a text does.
rt::PlainObject* descend(rt::PlainObject& current, const rt::Value& name) {
  const std::string key = name.toString();
  rt::Value child = current.get(key);
  if (auto* object = child.asPtr<rt::PlainObject>()) return object;
  if (!child.isNullish()) return nullptr;
  auto made = rt::make<rt::PlainObject>();
  rt::PlainObject* raw = made.get();
  current.set(key, rt::Value(std::move(made)));
  return raw;
}

bool allDifferent(const std::vector<rt::SharedString>& names) {
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = i + 1; j < names.size(); ++j)
      if (names[i].view() == names[j].view()) return false;
  return true;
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
  const bool uniqueNames = allDifferent(header);
  const int depth = keyDepth(r.param);
  const rt::Array* rows = csv->data.asPtr<rt::Array>();
  Table table;
  if (rows) table.reserve(rows->length());
  for (size_t i = 1; rows && i < rows->length(); ++i) {
    const rt::Array* row = rows->items()[i].asPtr<rt::Array>();
    if (!row) continue;
    const std::vector<rt::Value>& fields = row->items();
    const std::string mainKey = fields.empty() ? std::string() : fields[0].toString();
    auto [slot, made] = table.try_emplace(mainKey);
    if (made) slot->second = rt::make<rt::PlainObject>();
    rt::PlainObject* current = slot->second.get();
    bool fresh = made;
    for (size_t c = 0; c < header.size() && current; ++c) {
      if (static_cast<int>(c) < depth) {
        rt::PlainObject* next =
            descend(*current, c + 1 < fields.size() ? fields[c + 1] : rt::Value());
        fresh = next && next->size() == 0;
        current = next;
        continue;
      }
      rt::Value value = c < fields.size() ? fields[c] : rt::Value();
      if (fresh && uniqueNames)
        current->addNew(header[c], std::move(value));
      else
        current->put(header[c], std::move(value));
    }
  }
  pool.insert_or_assign(r.idText(), std::move(table));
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
  auto entry = table->second.find(first);
  if (entry == table->second.end()) {
    rt::trace("静态数据[" + std::string(resourceId) + "]中不存在主键为[" + std::string(first) +
              "]的数据");
    return rt::Value(nullptr);
  }
  rt::Value found(entry->second);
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
