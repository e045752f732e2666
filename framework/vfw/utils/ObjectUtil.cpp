/*
 * Converts between keyed tables and arrays of records, merges objects, and copies or compares
 * values. The table functions read their input through one enumeration of plain objects and
 * dictionaries, and pass records on by reference. Deep copies are round trips through an encoding,
 * JSON or the binary object format, and the binary one also decides equality and which properties
 * cleanNull considers. The shallow copy instead builds a new object according to the source's kind
 * and then carries its fields over.
 */
#include "vfw/utils/ObjectUtil.h"

#include "rt/amf/Amf3.h"
#include "rt/codec/XML.h"
#include "rt/core/ArraySort.h"
#include "rt/core/ByteArray.h"
#include "rt/core/Class.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/FunctionObject.h"
#include "rt/core/Property.h"
#include "rt/core/Vector.h"
#include "vfw/utils/json/Json.h"

namespace vfw::utils {

namespace {

// The members that enumerating the object gives: a plain object's, a dictionary's (keys as text).
std::vector<std::pair<std::string, rt::Value>> enumerated(const rt::Value& obj) {
  // Any other value, null included, leaves the list empty, so tableToArray then returns an empty
  // array and combineObject skips that part.
  std::vector<std::pair<std::string, rt::Value>> out;
  if (auto* plain = obj.asPtr<rt::PlainObject>())
    for (const auto& [name, value] : plain->members()) out.emplace_back(name.str(), value);
  else if (auto* dictionary = obj.asPtr<rt::Dictionary>())
    for (const auto& [key, value] : dictionary->entries()) out.emplace_back(key.toString(), value);
  return out;
}

}  // namespace

rt::Ref<rt::PlainObject> ObjectUtil::tableToObject(const rt::Array& arr,
                                                   const std::string& mainKey) {
  auto table = rt::make<rt::PlainObject>();
  for (const rt::Value& record : arr)
    table->set(rt::getProperty(record, mainKey).toString(), record);
  return table;
}

rt::Ref<rt::Array> ObjectUtil::tableToArray(const rt::Value& obj, const std::string& sort,
                                            uint32_t options, bool saveKey,
                                            const std::string& saveMainKey) {
  auto records = rt::make<rt::Array>();
  for (const auto& [key, record] : enumerated(obj)) {
    // Writes the key into the record itself, not into a copy, so whoever else holds the record
    // sees the new property.
    if (saveKey) rt::setProperty(record, saveMainKey, key);
    records->push(record);
  }
  // Sorting comes after the keys are saved, so saveMainKey can itself be the sort property.
  if (!sort.empty()) rt::sortOn(*records, rt::Value(sort), rt::Value(options));
  return records;
}

rt::Ref<rt::PlainObject> ObjectUtil::combineObject(const rt::Array& paras) {
  auto combined = rt::make<rt::PlainObject>();
  for (const rt::Value& part : paras)
    for (const auto& [name, value] : enumerated(part)) combined->set(name, value);
  return combined;
}

void ObjectUtil::cleanNull(const rt::Value& data, const rt::Value& target) {
  // The copy only supplies the property names that survive encoding. The values are read from data
  // itself below, so nested objects in target are data's own and not clones.
  rt::Value copy = deepCloneObject(data);
  std::vector<std::string> names;
  if (auto* plain = copy.asPtr<rt::PlainObject>()) {
    names = plain->keys();
  } else if (rt::Object* object = copy.asObject()) {
    // A class instance has no key list to ask for, so its names come from the declared fields that
    // can be both read and written.
    for (const rt::Field* f : object->rtClass().fields())
      if (f->get && f->set) names.push_back(f->name);
  }
  for (const std::string& name : names)
    if (rt::getProperty(target, name).isNullish())
      rt::setProperty(target, name, rt::getProperty(data, name));
}

rt::Value ObjectUtil::deepClone(const rt::Value& obj) {
  return json::Json::decode(json::Json::encode(obj));
}

rt::Value ObjectUtil::deepCloneObject(const rt::Value& obj) {
  return rt::amf3Decode(*rt::amf3Encode(obj));
}

rt::Value ObjectUtil::clone(const rt::Value& obj) {
  rt::Object* source = obj.asObject();
  if (!source || obj.asPtr<rt::Class>()) return obj;
  // A new object of the same kind with the same contents: elements, entries, members, time,
  // bytes or markup, each element copied by reference.
  class Copy final : public rt::ObjectVisitor {
   public:
    void visit(const rt::Array& a) override { made = rt::make<rt::Array>(a.items()); }
    void visit(const rt::PlainObject& p) override {
      auto copy = rt::make<rt::PlainObject>();
      for (const auto& [name, value] : p.members()) copy->put(name, value);
      made = copy;
    }
    void visit(const rt::Dictionary& d) override {
      auto copy = rt::make<rt::Dictionary>();
      for (const auto& [key, value] : d.entries()) copy->set(key, value);
      made = copy;
    }
    void visit(const rt::Vector& v) override {
      auto copy = rt::make<rt::Vector>(v.elementType());
      for (const rt::Value& item : v.items()) copy->push(item);
      // Fixed is set after the pushes, because a vector of fixed length cannot grow.
      copy->setFixed(v.fixed());
      made = copy;
    }
    void visit(const rt::Date& d) override { made = rt::make<rt::Date>(d.time()); }
    void visit(const rt::ByteArray& b) override {
      auto copy = rt::make<rt::ByteArray>(b.bytes());
      copy->setEndian(b.endian());
      // Position and byte order are carried over too, so reading the copy continues where the
      // source stood and gives the same numbers.
      copy->setPosition(b.position());
      made = copy;
    }
    // Going through markup gives the copy its own nodes, so editing one tree leaves the other
    // alone.
    void visit(const rt::XML& x) override { made = rt::XML::fromMarkup(x.toMarkup()); }
    void visit(const rt::FunctionObject&) override {}  // a function is returned unchanged
    // Creates an instance of the same class, whose field values are filled in by the loop after
    // the visit.
    void visitInstance(const rt::Object& o) override { made = o.rtClass().create(); }
    rt::Ref<rt::Object> made;
  } copy;
  source->accept(copy);
  // Nothing was made for a function object, which therefore comes back as it is.
  if (!copy.made) return obj;
  // Then every declared field and read-write property.
  for (const rt::Field* f : source->rtClass().fields())
    if (f->get && f->set) f->set(*copy.made, f->get(*source));
  return copy.made;
}

bool ObjectUtil::isPrimitiveType(const rt::Value& o) {
  return o.isBoolean() || o.isNumber() || o.isString();
}

bool ObjectUtil::equals(const rt::Value& a, const rt::Value& b) {
  // Compares content and not identity: two separate objects that encode alike are equal.
  return rt::amf3Encode(a)->bytes() == rt::amf3Encode(b)->bytes();
}

}  // namespace vfw::utils
