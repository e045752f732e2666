/*
 * Turns object graphs into trees of plain values and back, and converts objects and texts to and
 * from Base64. On the way out, serialize and serializeObject recurse through a visitor that picks
 * the form by runtime type. On the way back, rebuild and rebuildObject make an empty object from
 * its class name and fill it through a second visitor. Both directions share one file-level state
 * holding the identifiers and the nesting depth, so only one top-level call may be under way at a
 * time.
 */
#include "vfw/utils/Serializer.h"

#include <unordered_map>

#include "rt/amf/Amf3.h"
#include "rt/codec/XML.h"
#include "rt/codec/Zlib.h"
#include "rt/core/Array.h"
#include "rt/core/ByteArray.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/FunctionObject.h"
#include "rt/core/NumberText.h"
#include "rt/core/ObjectGraph.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Vector.h"
#include "vfw/utils/crypto/Base64.h"

namespace vfw::utils {

namespace {

using crypto::Base64;

// Both directions use these keys, so after changing one, trees serialized earlier no longer match.
constexpr const char* kClassName = "___className";
constexpr const char* kId = "___id";
constexpr const char* kIdRef = "___idRef";
constexpr const char* kValue = "___value";
constexpr const char* kPropertiesOrder = "___propertiesOrder";
constexpr std::string_view kVectorPrefix = "Vector.<";

// Graphs nested deeper than this are refused rather than exhausting the stack.
constexpr int kMaxNesting = 512;

// The working state of one top-level call: objects met and the identifier counter.
struct WorkingState {
  // Used while serializing: the address of an object already met, with the identifier it was
  // given.
  std::unordered_map<const rt::Object*, std::string> met;
  // Used while rebuilding: the identifier, with the object made for it. These values hold
  // references, which is why the table is dropped when the call ends.
  std::unordered_map<std::string, rt::Value> rebuilt;
  int counter = 0;
  int depth = 0;
};
WorkingState state;

// Resets the working state for a top-level call and drops what it holds when the call ends, so
// that no rebuilt object is kept alive by the tables.
class TopLevelCall {
 public:
  TopLevelCall() { state = WorkingState(); }
  ~TopLevelCall() { state = WorkingState(); }
  TopLevelCall(const TopLevelCall&) = delete;
  TopLevelCall& operator=(const TopLevelCall&) = delete;
};

class Nesting {
 public:
  Nesting() {
    // The test comes before the increment: a constructor that throws gets no destructor call, so
    // the depth stays balanced. 512 levels pass and the next one throws.
    if (state.depth >= kMaxNesting)
      throw rt::RangeError("Serializer: graphs nested deeper than " + std::to_string(kMaxNesting) +
                           " levels are not supported");
    ++state.depth;
  }
  ~Nesting() { --state.depth; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;
};

// The runtime's value classes that go by their short names in the serialized form.
const rt::Class* builtinClass(std::string_view name) {
  if (name == "Object") return &rt::classOf<rt::PlainObject>();
  if (name == "Array") return &rt::classOf<rt::Array>();
  if (name == "Date") return &rt::classOf<rt::Date>();
  if (name == "XML") return &rt::classOf<rt::XML>();
  // One class serves vectors of any element type; the element type is not part of it.
  if (name.starts_with(kVectorPrefix)) return &rt::classOf<rt::Vector>();
  return nullptr;
}

std::string dottedNameOf(const rt::Object& o) {
  // Vectors are asked first because their shared class does not tell the element type; only the
  // object can give "Vector.<int>".
  if (auto* v = dynamic_cast<const rt::Vector*>(&o)) return v->typeName();
  const rt::Class& c = o.rtClass();
  for (const char* name : {"Object", "Array", "Date", "XML"})
    if (builtinClass(name) == &c) return name;
  return c.dottedName();
}

// The name as the class space knows it: "::" cleared to "." and anything before "Vector.<" dropped.
std::string clearedName(std::string name) {
  // For example "a.b::C" becomes "a.b.C", and "x.y::Vector.<int>" ends as "Vector.<int>".
  for (size_t pos; (pos = name.find("::")) != std::string::npos;) name.replace(pos, 2, ".");
  size_t vector = name.find(kVectorPrefix);
  if (vector != std::string::npos) name.erase(0, vector);
  return name;
}

rt::Value serialize(const rt::Value& v);

// The identifier of an object met for the first time, or the reference form of a later meeting.
// Returns true (and fills `out` with the reference form) when the object was met before.
bool metBefore(const rt::Object& o, rt::PlainObject& out, bool withPropertiesOrder) {
  auto it = state.met.find(&o);
  if (it == state.met.end()) {
    std::string id = std::to_string(++state.counter);
    // The object is recorded before its contents are serialized, so a cycle ends here. If a plain
    // object holds itself under "self", it gets ___id "1" and its "self" becomes a node with
    // ___idRef "1".
    state.met.emplace(&o, id);
    out.set(kId, id);
    return false;
  }
  // The empty list only completes the form; rebuildObject returns at the ___idRef without reading
  // it.
  if (withPropertiesOrder) out.set(kPropertiesOrder, rt::make<rt::Array>());
  out.set(kIdRef, it->second);
  return true;
}

rt::Ref<rt::Array> serializeAll(const std::vector<rt::Value>& items) {
  auto out = rt::make<rt::Array>();
  for (const rt::Value& item : items) out->push(serialize(item));
  return out;
}

// Writes the properties of a plain object or class instance in order, under its identifier.
template <typename EachProperty>
void writeProperties(const rt::Object& o, rt::PlainObject& out, EachProperty eachProperty) {
  if (metBefore(o, out, true)) return;
  auto order = rt::make<rt::Array>();
  // The list is attached while still empty and filled through the same reference below, so it
  // stands in the node ahead of the properties.
  out.set(kPropertiesOrder, order);
  // The caller supplies the walk over its properties, and this function handles each pair. The
  // recorded order matters when rebuilding, since an ___id has to be read before the ___idRef that
  // points to it.
  eachProperty([&](std::string name, const rt::Value& value) {
    order->push(name);
    out.set(name, serialize(value));
  });
}

rt::Value serializeObject(const rt::Object& o) {
  Nesting nesting;
  auto out = rt::make<rt::PlainObject>();
  out->set(kClassName, dottedNameOf(o));
  class Write final : public rt::ObjectVisitor {
   public:
    explicit Write(rt::PlainObject& out) : m_out(out) {}
    // Dates and XML get no identifier, so one that is shared by two owners comes back as two
    // separate objects.
    void visit(const rt::Date& date) override { m_out.set(kValue, date.time()); }
    void visit(const rt::XML& xml) override { m_out.set(kValue, xml.toMarkup()); }
    void visit(const rt::Array& array) override {
      if (!metBefore(array, m_out, false)) m_out.set(kValue, serializeAll(array.items()));
    }
    void visit(const rt::Vector& vector) override {
      if (!metBefore(vector, m_out, false)) m_out.set(kValue, serializeAll(vector.items()));
    }
    void visit(const rt::Dictionary& dictionary) override {
      if (metBefore(dictionary, m_out, false)) return;
      auto pairs = rt::make<rt::Array>();
      // Keys are serialized like values, so object keys keep their identity. A braced list is
      // evaluated left to right, so an object first met in the key gets its ___id there.
      for (const auto& [key, value] : dictionary.entries())
        pairs->push(rt::Array::of({serialize(key), serialize(value)}));
      m_out.set(kValue, pairs);
    }
    void visit(const rt::PlainObject& plain) override {
      writeProperties(plain, m_out, [&](auto property) {
        for (const auto& [name, value] : plain.members()) property(name.str(), value);
      });
    }
    void visit(const rt::ByteArray& bytes) override { visitInstance(bytes); }
    void visit(const rt::FunctionObject& function) override { visitInstance(function); }
    // The declared fields, without accessor properties.
    void visitInstance(const rt::Object& o) override {
      writeProperties(o, m_out, [&](auto property) {
        for (const rt::Field* f : o.rtClass().fields())
          if (!f->accessor) property(f->name, f->get(o));
      });
    }

   private:
    rt::PlainObject& m_out;
  } write(*out);
  o.accept(write);
  return out;
}

rt::Value serialize(const rt::Value& v) {
  // Undefined is written as null as well, so the difference is lost after a round trip.
  if (v.isNullish()) return rt::Value::null();
  if (!v.isObject()) return v;
  return serializeObject(*v.asObject());
}

rt::Value rebuild(const rt::Value& v);

const std::vector<rt::Value>& itemsOf(const rt::Value& list) {
  // A missing or non-array list counts as empty. The returned reference points into the array
  // itself, so it is valid only while something else, here the tree being read, keeps that array.
  static const std::vector<rt::Value> none;
  auto* array = list.asPtr<rt::Array>();
  return array ? array->items() : none;
}

void assign(rt::Object& target, const std::string& name, const rt::Value& value) {
  // Plain objects accept any name, whereas other objects take only what their class lets setField
  // assign.
  if (auto* plain = dynamic_cast<rt::PlainObject*>(&target)) return plain->set(name, value);
  if (!target.rtClass().setField(target, name, value))
    throw rt::TypeError(
        "Error #1056: Cannot create property " + name + " on " + dottedNameOf(target) + ".", 1056);
}

// A new, empty object of the serialized class name.
rt::Ref<rt::Object> make(const std::string& className) {
  if (className == "Object") return rt::make<rt::PlainObject>();
  if (className == "Array") return rt::make<rt::Array>();
  // Dictionary has no short name in builtinClass, so it is compared by its dotted name, just as
  // dottedNameOf wrote it.
  if (className == rt::classOf<rt::Dictionary>().dottedName()) return rt::make<rt::Dictionary>();
  // Cuts out the element type: "Vector.<int>" has 12 characters and the prefix 8, so 12 - 8 - 1 =
  // 3 characters remain, "int".
  if (className.starts_with(kVectorPrefix) && className.ends_with(">"))
    return rt::make<rt::Vector>(
        className.substr(kVectorPrefix.size(), className.size() - kVectorPrefix.size() - 1));
  return rt::ClassSpace::global().create(clearedName(className));
}

rt::Value rebuildObject(const rt::PlainObject& in) {
  Nesting nesting;
  rt::Value idRef = in.get(kIdRef);
  // References are resolved before anything else in the node is read. The object must already be
  // in the table, which holds because rebuilding walks the tree in the order in which serializing
  // numbered it.
  if (!idRef.isNullish() && !idRef.toString().empty()) {
    auto it = state.rebuilt.find(idRef.toString());
    if (it == state.rebuilt.end())
      throw rt::ArgumentError("Serializer: no object has the identifier " + idRef.toString());
    return it->second;
  }
  rt::Value nameValue = in.get(kClassName);
  std::string className = nameValue.isNullish() ? "" : nameValue.toString();
  // A node without a class name becomes a plain object, but still receives only the members that
  // ___propertiesOrder lists.
  if (className.empty()) className = "Object";
  // XML and dates are made complete from their value, so they skip the identifier table and the
  // filling below.
  if (className == "XML" || className == "XMLList")
    return rt::XML::fromMarkup(in.get(kValue).toString());
  if (className == "Date") return rt::make<rt::Date>(in.get(kValue).toNumber());

  rt::Ref<rt::Object> out = make(className);
  rt::Value id = in.get(kId);
  // Registered while still empty, so that contents referring back to this object find it;
  // registering after the fill would make each cycle fail with an unknown identifier.
  if (!id.isNullish()) state.rebuilt[id.toString()] = out;
  // The contents: elements, entries, or properties in their recorded order.
  class Fill final : public rt::MutableObjectVisitor {
   public:
    explicit Fill(const rt::PlainObject& in) : m_in(in), m_content(in.get(kValue)) {}
    void visit(rt::Array& array) override {
      for (const rt::Value& item : itemsOf(m_content)) array.push(rebuild(item));
    }
    void visit(rt::Vector& vector) override {
      for (const rt::Value& item : itemsOf(m_content)) vector.push(rebuild(item));
    }
    void visit(rt::Dictionary& dictionary) override {
      for (const rt::Value& pair : itemsOf(m_content)) {
        auto* kv = pair.asPtr<rt::Array>();
        // An entry that is not a key and value array is skipped.
        if (!kv) continue;
        // The key is rebuilt in its own statement because C++ leaves the order of function
        // arguments open. If the value came first, it could refer to an identifier that the key
        // has yet to register.
        rt::Value key = rebuild(kv->get(0));
        dictionary.set(key, rebuild(kv->get(1)));
      }
    }
    void visit(rt::PlainObject& plain) override { visitInstance(plain); }
    void visit(rt::Date& date) override { visitInstance(date); }
    void visit(rt::ByteArray& bytes) override { visitInstance(bytes); }
    void visit(rt::XML& xml) override { visitInstance(xml); }
    void visit(rt::FunctionObject& function) override { visitInstance(function); }
    void visitInstance(rt::Object& o) override {
      // Follows the recorded list rather than the node's own members, which keeps the order and
      // leaves out bookkeeping keys such as ___id.
      for (const rt::Value& name : itemsOf(m_in.get(kPropertiesOrder)))
        assign(o, name.toString(), rebuild(m_in.get(name.toString())));
    }

   private:
    const rt::PlainObject& m_in;
    rt::Value m_content;
  } fill(in);
  out->accept(fill);
  return out;
}

rt::Value rebuild(const rt::Value& v) {
  if (v.isNullish()) return rt::Value::null();
  // A plain object is read as a class node. serialize wraps arrays in such nodes too, so a bare
  // array reaching the next branch comes from a tree made another way; it is copied item by item,
  // without an identifier.
  if (auto* plain = v.asPtr<rt::PlainObject>()) return rebuildObject(*plain);
  if (auto* array = v.asPtr<rt::Array>()) {
    Nesting nesting;
    auto out = rt::make<rt::Array>();
    for (const rt::Value& item : array->items()) out->push(rebuild(item));
    return out;
  }
  return v;
}

std::string textOf(const std::vector<uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The span only borrows the characters, so the text must outlive its use.
std::span<const uint8_t> bytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

rt::Value Serializer::toSerializableObject(const rt::Value& obj) {
  TopLevelCall call;
  return serialize(obj);
}

rt::Value Serializer::toOriginalObject(const rt::Value& obj) {
  TopLevelCall call;
  try {
    rt::Value out = rebuild(obj);
    // Only objects with an identifier are listed. They are the ones that can form a cycle, as a
    // link back needs an ___idRef, and reference counting alone would not free a cycle left
    // outside the result.
    std::vector<rt::Value> made;
    for (auto& [id, object] : state.rebuilt) made.push_back(object);
    rt::releaseUnreachable(out, made);
    return out;
  } catch (...) {
    // Objects rebuilt so far may refer to each other through identifiers: empty them so that
    // the discarded graph can be freed.
    for (auto& [id, object] : state.rebuilt) rt::clearContents(*object.asObject());
    throw;
  }
}

rt::Value Serializer::clone(const rt::Value& target) {
  // The inner call finishes, and resets the state, before the outer one starts, so the two do not
  // nest. The copy follows the tree's rules: undefined turns into null and accessor properties are
  // not carried over.
  return toOriginalObject(toSerializableObject(target));
}

std::string Serializer::base64EncodeObject(const rt::Value& value) {
  // Undefined is refused as well as null.
  if (value.isNullish()) throw rt::Error("null isn't a legal utils.serialization candidate");
  return Base64::Encode(*rt::amf3Encode(value));
}

rt::Value Serializer::base64DecodeObject(const std::string& text) {
  return rt::amf3Decode(*Base64::Decode(text));
}

std::string Serializer::base64EncodeString(const std::string& text) {
  return Base64::encodeBytes(bytesOf(text));
}

std::string Serializer::base64DecodeString(const std::string& text) {
  return textOf(Base64::decodeBytes(text));
}

std::string Serializer::compress(const std::string& text) {
  // The deflated bytes are not valid text in general, so Base64 comes last here and is undone
  // first in decompress.
  return Base64::encodeBytes(rt::zlibDeflate(bytesOf(text)));
}

std::string Serializer::decompress(const std::string& text) {
  return textOf(rt::zlibInflate(Base64::decodeBytes(text)));
}

const rt::Class* Serializer::getClassByObject(const rt::Value& o) {
  return o.isObject() ? &o.asObject()->rtClass() : nullptr;
}

const rt::Class* Serializer::getClassByName(const std::string& name) {
  std::string cleared = clearedName(name);
  // An empty name counts as "Object". Names are cleared first so that both spellings match, and
  // the short built-in names take precedence over the class space.
  if (const rt::Class* c = builtinClass(cleared.empty() ? "Object" : cleared)) return c;
  return rt::ClassSpace::global().find(cleared);
}

std::string Serializer::getNameClass(const rt::Value& o) {
  switch (o.type()) {
    case rt::Value::Type::Undefined:
      return "void";
    case rt::Value::Type::Null:
      return "null";
    case rt::Value::Type::Boolean:
      return "Boolean";
    case rt::Value::Type::String:
      return "String";
    case rt::Value::Type::Object:
      return dottedNameOf(*o.asObject());
    default: {
      double n = o.toNumber();
      // Decided by value, not by how the number is stored: 3 and 3.0 are "int", while 2.5, NaN and
      // 4294967296, which does not fit 32 bits, are "Number".
      return n == static_cast<double>(rt::toInt32(n)) ? "int" : "Number";
    }
  }
}

}  // namespace vfw::utils
