#include "vfw/utils/Mapper.h"

#include <cmath>

#include "rt/core/Class.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/Property.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/TextField.h"

namespace vfw::utils {

namespace {

// Whether the object the value holds has the property: a member of a plain object, a key of a
// dictionary, a declared field or property of a class.
bool hasProperty(const rt::Value& target, std::string_view name) {
  rt::Object* object = target.asObject();
  if (!object) return false;
  if (auto* plain = dynamic_cast<rt::PlainObject*>(object)) return plain->has(name);
  if (auto* dictionary = dynamic_cast<rt::Dictionary*>(object))
    return dictionary->has(rt::Value(name));
  return object->rtClass().field(name) != nullptr;
}

// ui's text field of that name: its property (a bound field) or else its child of the name.
rt::TextField& textFieldOf(rt::DisplayObject& ui, const std::string& name) {
  rt::Value bound = rt::getProperty(rt::Value(&ui), name);
  if (auto* text = bound.asPtr<rt::TextField>()) return *text;
  if (rt::DisplayObjectContainer* container = ui.asContainer())
    if (auto* text = dynamic_cast<rt::TextField*>(container->getChildByName(name))) return *text;
  throw rt::ArgumentError("There is no text field " + name + " on " + ui.rtClass().qualifiedName());
}

using VariablesNode = std::map<std::string, std::string>::node_type;

// Nodes of variable maps handed back by recycleVariablesMap, which the next maps take with the
// capacity of their strings, so that building a map allocates little. Up to kMaxSpareNodes
// nodes are kept, for each thread.
constexpr size_t kMaxSpareNodes = 256;
std::vector<VariablesNode>& spareNodes() {
  thread_local std::vector<VariablesNode> spare;
  return spare;
}

}  // namespace

std::map<std::string, std::string> Mapper::getVariablesMapObj(const rt::Object& target) {
  std::map<std::string, std::string> variables;
  std::vector<VariablesNode>& spare = spareNodes();
  // From the class down to its bases: a field redeclared by a subclass is the subclass's. Each
  // class's fields come in name order, so that the place after the last one is the next one's.
  auto hint = variables.end();
  for (const rt::Class* c = &target.rtClass(); c; c = c->base())
    for (uint32_t i : c->ownFieldsByName()) {
      const rt::Field& field = c->ownFields()[i];
      if (field.accessor) continue;
      if (spare.empty()) {
        hint = std::next(variables.try_emplace(hint, field.name, field.typeName()));
        continue;
      }
      VariablesNode node = std::move(spare.back());
      spare.pop_back();
      node.key() = field.name;
      node.mapped() = field.typeName();
      hint = std::next(variables.insert(hint, std::move(node)));
      if (node) spare.push_back(std::move(node));  // the name was taken already
    }
  return variables;
}

void Mapper::recycleVariablesMap(std::map<std::string, std::string>& variables) {
  std::vector<VariablesNode>& spare = spareNodes();
  while (!variables.empty() && spare.size() < kMaxSpareNodes)
    spare.push_back(variables.extract(variables.begin()));
  variables.clear();
}

void Mapper::fillVariables(const rt::Value& target, const rt::PlainObject& data,
                           bool checkProperty) {
  for (const auto& [name, value] : data.members()) {
    if (value.isNullish()) continue;
    if (checkProperty && !hasProperty(target, name)) continue;
    rt::setProperty(target, name, value);
  }
}

void Mapper::fillParaments(const rt::Value& target, const rt::Value& dataTarget,
                           bool fillNumberZero) {
  rt::Object* source = dataTarget.asObject();
  if (!source) return;
  for (const auto& [name, type] : getVariablesMapObj(*source)) {
    if (!hasProperty(target, name)) continue;
    rt::Value value = rt::getProperty(dataTarget, name);
    if (rt::getProperty(target, name).isNumber()) {
      double number = value.toNumber();
      if (std::isnan(number) || (number == 0 && !fillNumberZero)) continue;
    } else if (value.isNullish()) {
      continue;
    }
    rt::setProperty(target, name, value);
  }
}

void Mapper::mapObjectToTextField(rt::DisplayObject& ui, const rt::Value& obj,
                                  const std::vector<std::string>& paras) {
  for (const std::string& p : paras)
    textFieldOf(ui, "text_" + p).setText(rt::getProperty(obj, p).toString());
}

void Mapper::mapTextFieldToObject(const rt::Value& obj, rt::DisplayObject& ui,
                                  const std::vector<std::string>& paras, int type) {
  for (const std::string& p : paras) {
    rt::Value text(textFieldOf(ui, "text_" + p).text());
    if (type == 1)
      rt::setProperty(obj, p, rt::Value(text.toNumber()));
    else if (type == 2)
      rt::setProperty(obj, p, rt::Value(text.toInt32()));
    else
      rt::setProperty(obj, p, text);
  }
}

}  // namespace vfw::utils
