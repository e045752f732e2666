/*
 * Turns a value and what it reaches into AMF 3 bytes by recursion. writeValue puts out scalars
 * itself and hands objects to writeObject, whose visitor picks the method for the concrete type;
 * array items, dictionary entries and object members come back to writeValue. Three tables number
 * texts, objects and class descriptions in order of first appearance, so a repeat becomes a short
 * index. A reader rebuilds the tables by the same counting, so an entry must be recorded exactly
 * when its inline form is written.
 */
#include "rt/amf/Amf3Writer.h"

#include "rt/amf/Amf3.h"
#include "rt/amf/Amf3Marker.h"
#include "rt/amf/NestingGuard.h"
#include "rt/codec/XML.h"
#include "rt/core/Array.h"
#include "rt/core/Class.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/FunctionObject.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Vector.h"

namespace rt {

namespace {

// The key of a class description in the traits table: anonymous objects share "".
std::string traitsKey(const Class* c) {
  return c ? "class:" + c->qualifiedName() : "";
}

}  // namespace

Ref<ByteArray> amf3Encode(const Value& value) {
  auto bytes = make<ByteArray>();
  bytes->bytes().reserve(256);  // most values fit without the buffer growing
  Amf3Writer(*bytes).writeValue(value);
  bytes->setPosition(0);
  return bytes;
}

// Splits the number into groups of seven bits, highest first, with 0x80 set on each byte that has
// another after it: 300 is 2 * 128 + 44 and gives 0x82 0x2C. A fourth byte needs no such flag and
// carries eight bits, which makes 29 in all.
void Amf3Writer::writeU29(uint32_t v) {
  if (v > amf3::kU29Max) throw RangeError("AMF 3: " + std::to_string(v) + " exceeds 29 bits");
  if (v < 0x80) {
    m_out.writeByte(static_cast<int>(v));
  } else if (v < 0x4000) {
    m_out.writeByte(static_cast<int>((v >> 7) | 0x80));
    m_out.writeByte(static_cast<int>(v & 0x7F));
  } else if (v < 0x200000) {
    m_out.writeByte(static_cast<int>((v >> 14) | 0x80));
    m_out.writeByte(static_cast<int>(((v >> 7) & 0x7F) | 0x80));
    m_out.writeByte(static_cast<int>(v & 0x7F));
  } else {
    m_out.writeByte(static_cast<int>((v >> 22) | 0x80));
    m_out.writeByte(static_cast<int>(((v >> 15) & 0x7F) | 0x80));
    m_out.writeByte(static_cast<int>(((v >> 8) & 0x7F) | 0x80));
    m_out.writeByte(static_cast<int>(v & 0xFF));
  }
}

// The low bit 1 says that the content follows inline, where 0 would mean a table index: length 5
// goes out as 11. The check comes before the cast, which would silently cut a larger size_t.
void Amf3Writer::writeLength(size_t length) {
  if (length > amf3::kLengthMax)
    throw RangeError("AMF 3: a length of " + std::to_string(length) + " cannot be written");
  writeU29(static_cast<uint32_t>(length << 1 | 1));
}

// The 64-bit parameter takes both int and uint unchanged. A negative number keeps the low 29 bits
// of its two's complement form, so -1 goes out as 0x1FFFFFFF; a number out of range, such as
// 3000000000, becomes a double.
void Amf3Writer::writeInteger(int64_t v) {
  if (v < amf3::kIntegerMin || v > amf3::kIntegerMax)
    return writeDoubleValue(static_cast<double>(v));
  m_out.writeByte(amf3::Integer);
  writeU29(static_cast<uint32_t>(v) & amf3::kU29Max);
}

void Amf3Writer::writeDoubleValue(double v) {
  m_out.writeByte(amf3::Double);
  m_out.writeDouble(v);
}

void Amf3Writer::writeText(const SharedString& text) {
  // Header 1 is an inline text of length 0. It takes no table index, and the same byte ends a
  // member list.
  if (text.empty()) return writeU29(1);
  // The size before insertion is the new text's index; a text already present keeps its old one,
  // so index 3 is written as 6.
  const auto index = static_cast<uint32_t>(m_strings.size());
  auto [it, added] = m_strings.try_emplace(text, index);
  if (!added) return writeU29(it->second << 1);
  writeLength(text.size());
  m_out.writeUTFBytes(text.view());
}

void Amf3Writer::writeValue(const Value& v) {
  switch (v.type()) {
    case Value::Type::Undefined:
      return m_out.writeByte(amf3::Undefined);
    case Value::Type::Null:
      return m_out.writeByte(amf3::Null);
    case Value::Type::Boolean:
      return m_out.writeByte(v.asBool() ? amf3::True : amf3::False);
    case Value::Type::Int:
      return writeInteger(v.toInt32());
    case Value::Type::UInt:
      return writeInteger(v.toUint32());
    case Value::Type::Number:
      return writeDoubleValue(v.toNumber());
    case Value::Type::String:
      m_out.writeByte(amf3::String);
      return writeText(v.asSharedString());
    case Value::Type::Object:
      return writeObject(*v.asObject());
  }
}

// Objects are matched by address, so two equal but separate arrays are both written in full.
// Callers write the marker first, because a reference needs it too, and call this before any
// contents, so that a cycle ends in a reference instead of endless recursion.
bool Amf3Writer::writeReference(const Object& object) {
  auto [it, added] = m_objects.try_emplace(&object, static_cast<uint32_t>(m_objects.size()));
  if (added) return false;
  writeU29(it->second << 1);
  return true;
}

bool Amf3Writer::writeTraitsReference(const std::string& key) {
  auto [it, added] = m_traits.try_emplace(key, static_cast<uint32_t>(m_traits.size()));
  if (added) return false;
  // The low bits 01 mean an inline object with known traits, so index 2 becomes 9.
  writeU29(it->second << 2 | 1);
  return true;
}

void Amf3Writer::writeObject(const Object& object) {
  class Write final : public ObjectVisitor {
   public:
    explicit Write(Amf3Writer& w) : m_w(w) {}
    // Only containers count as nesting, as on the reading side.
    void visit(const Array& a) override {
      amf3::NestingGuard nesting(m_w.m_depth);
      m_w.writeArray(a);
    }
    void visit(const PlainObject& p) override {
      amf3::NestingGuard nesting(m_w.m_depth);
      m_w.writePlainObject(p);
    }
    void visit(const Dictionary& d) override {
      amf3::NestingGuard nesting(m_w.m_depth);
      m_w.writeDictionary(d);
    }
    void visit(const Vector& v) override {
      amf3::NestingGuard nesting(m_w.m_depth);
      m_w.writeVector(v);
    }
    void visit(const Date& d) override { m_w.writeDate(d); }
    void visit(const ByteArray& b) override { m_w.writeByteArray(b); }
    void visit(const XML& x) override { m_w.writeXml(x); }
    // Functions are not data: they are written as undefined, as other writers do.
    void visit(const FunctionObject&) override { m_w.m_out.writeByte(amf3::Undefined); }
    void visitInstance(const Object& o) override {
      amf3::NestingGuard nesting(m_w.m_depth);
      m_w.writeClassInstance(o, o.rtClass());
    }

   private:
    Amf3Writer& m_w;
  } write(*this);
  object.accept(write);
}

void Amf3Writer::writeArray(const Array& array) {
  m_out.writeByte(amf3::Array);
  if (writeReference(array)) return;
  writeLength(array.length());
  writeU29(1);  // no associative part
  for (const Value& item : array) writeValue(item);
}

void Amf3Writer::writeDate(const Date& date) {
  m_out.writeByte(amf3::Date);
  if (writeReference(date)) return;
  // A date has no length, so the header holds only the inline bit.
  writeU29(1);
  m_out.writeDouble(date.time());
}

void Amf3Writer::writeXml(const XML& xml) {
  m_out.writeByte(amf3::Xml);
  if (writeReference(xml)) return;
  std::string text = xml.toMarkup();
  writeLength(text.size());
  m_out.writeUTFBytes(text);
}

void Amf3Writer::writeByteArray(const ByteArray& bytes) {
  m_out.writeByte(amf3::ByteArray);
  if (writeReference(bytes)) return;
  writeLength(bytes.length());
  m_out.writeBytes(std::span<const uint8_t>(bytes.bytes()));
}

void Amf3Writer::writeVector(const Vector& vector) {
  const std::string& type = vector.elementType();
  amf3::Marker marker = type == "int"      ? amf3::VectorInt
                        : type == "uint"   ? amf3::VectorUint
                        : type == "Number" ? amf3::VectorDouble
                                           : amf3::VectorObject;
  m_out.writeByte(marker);
  if (writeReference(vector)) return;
  writeLength(vector.length());
  m_out.writeBoolean(vector.fixed());
  if (marker == amf3::VectorObject) writeText(type);
  // Numeric items go out bare, since the vector's marker already gives their type; items of other
  // vectors are full values with their own markers.
  for (const Value& item : vector.items()) {
    switch (marker) {
      case amf3::VectorInt:
        m_out.writeInt(item.toInt32());
        break;
      case amf3::VectorUint:
        m_out.writeUnsignedInt(item.toUint32());
        break;
      case amf3::VectorDouble:
        m_out.writeDouble(item.toNumber());
        break;
      default:
        writeValue(item);
    }
  }
}

void Amf3Writer::writeDictionary(const Dictionary& dictionary) {
  m_out.writeByte(amf3::Dictionary);
  if (writeReference(dictionary)) return;
  writeLength(dictionary.size());
  m_out.writeBoolean(false);  // strong keys
  for (const auto& [key, value] : dictionary.entries()) {
    writeValue(key);
    writeValue(value);
  }
}

void Amf3Writer::writePlainObject(const PlainObject& object) {
  m_out.writeByte(amf3::Object);
  if (writeReference(object)) return;
  if (!writeTraitsReference(traitsKey(nullptr))) {
    writeU29(0x0B);  // inline traits, dynamic, no sealed members
    writeText("");   // anonymous
  }
  for (const auto& [name, value] : object.members()) {
    if (name.empty()) continue;  // the empty name ends the member list and cannot be a member
    writeText(name);
    writeValue(value);
  }
  writeText("");
}

void Amf3Writer::writeClassInstance(const Object& object, const Class& c) {
  m_out.writeByte(amf3::Object);
  if (writeReference(object)) return;
  // A class that was never registered has no name a reader could find: it goes as an empty
  // anonymous object.
  std::vector<const Field*> sealed;
  // Only fields with both a getter and a setter count. The list is rebuilt for each instance, so
  // that the values follow the order of the names sent with the first one.
  if (c.isRegistered())
    for (const Field* f : c.fields())
      if (f->get && f->set) sealed.push_back(f);
  const Class* named = c.isRegistered() ? &c : nullptr;
  if (!writeTraitsReference(traitsKey(named))) {
    if (named) {
      // The count sits above four flag bits: three fields give 0x33.
      writeU29(static_cast<uint32_t>(sealed.size() << 4 | 0x03));  // inline traits, sealed
      writeText(c.dottedName());
      for (const Field* f : sealed) writeText(f->name);
    } else {
      // Must match the traits in writePlainObject, because both use the same empty key and either
      // may be written first.
      writeU29(0x0B);
      writeText("");
    }
  }
  // The anonymous traits are dynamic, so an empty name must close the member list even when it has
  // no members.
  if (!named) return writeText("");
  for (const Field* f : sealed) writeValue(f->get(object));
}

}  // namespace rt
