#include "rt/amf/Amf3Reader.h"

#include "rt/amf/Amf3.h"
#include "rt/amf/Amf3Marker.h"
#include "rt/amf/NestingGuard.h"
#include "rt/codec/XML.h"
#include "rt/core/Array.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/ObjectGraph.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Vector.h"

namespace rt {

namespace {

// How far past the data a sparse array's index may reach.
constexpr size_t kSparseSlack = 1 << 16;

[[noreturn]] void truncated() {
  throw EOFError("Error #2030: End of file was encountered.", 2030);
}

// A canonical array index ("0", "17"; not "01" or "-1") below `limit`.
bool arrayIndex(const std::string& key, size_t limit, size_t& index) {
  if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return false;
  size_t n = 0;
  for (char ch : key) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + static_cast<size_t>(ch - '0');
  }
  if (n >= limit) return false;
  index = n;
  return true;
}

// Sets a member read for `target`: a plain object takes any name, an object of a registered class
// takes its declared fields and ignores the rest.
void assignMember(Object& target, const std::string& name, const Value& value) {
  if (auto* plain = dynamic_cast<PlainObject*>(&target)) return plain->set(name, value);
  target.rtClass().setField(target, name, value);
}

}  // namespace

Value amf3Decode(ByteArray& bytes) {
  return Amf3Reader(bytes).readValue();
}

Value Amf3Reader::readValue() {
  size_t position = m_in.position();
  size_t objects = m_objects.size(), strings = m_strings.size(), traits = m_traits.size();
  try {
    Value value = readAny();
    releaseUnreachable(value, std::span<const Value>(m_objects).subspan(objects));
    return value;
  } catch (...) {
    // What the failed value built may refer to itself: empty it so that it can be freed, and
    // leave the reader and the buffer as they were before the value.
    for (size_t i = objects; i < m_objects.size(); ++i)
      if (Object* o = m_objects[i].asObject()) clearContents(*o);
    m_objects.resize(objects);
    m_strings.resize(strings);
    m_traits.resize(traits);
    m_in.setPosition(position);
    throw;
  }
}

uint32_t Amf3Reader::readU29() {
  uint32_t value = 0;
  for (int i = 0; i < 3; ++i) {
    uint8_t b = m_in.readUnsignedByte();
    value = value << 7 | (b & 0x7F);
    if (!(b & 0x80)) return value;
  }
  return value << 8 | m_in.readUnsignedByte();
}

size_t Amf3Reader::checkedCount(uint32_t header, size_t minBytes) {
  size_t count = header >> 1;
  if (count > m_in.bytesAvailable() / minBytes) truncated();
  return count;
}

std::string Amf3Reader::readBytesAsText(size_t length) {
  // Every byte counts, NUL included: the encoding is length-prefixed.
  std::vector<uint8_t> bytes = m_in.readBytes(length);
  return std::string(bytes.begin(), bytes.end());
}

std::string Amf3Reader::readText() {
  uint32_t header = readU29();
  if (!(header & 1)) {
    size_t index = header >> 1;
    if (index >= m_strings.size())
      throw RangeError("AMF 3: string reference " + std::to_string(index) + " is out of range");
    return m_strings[index];
  }
  size_t length = checkedCount(header, 1);
  if (length == 0) return {};
  std::string text = readBytesAsText(length);
  m_strings.push_back(text);
  return text;
}

Value Amf3Reader::objectAt(uint32_t header) const {
  size_t index = header >> 1;
  if (index >= m_objects.size())
    throw RangeError("AMF 3: object reference " + std::to_string(index) + " is out of range");
  return m_objects[index];
}

size_t Amf3Reader::addObject(Value object) {
  m_objects.push_back(std::move(object));
  return m_objects.size() - 1;
}

Value Amf3Reader::readAny() {
  uint8_t marker = m_in.readUnsignedByte();
  switch (marker) {
    case amf3::Undefined:
      return Value::undefined();
    case amf3::Null:
      return Value::null();
    case amf3::False:
      return false;
    case amf3::True:
      return true;
    case amf3::Integer:
      return readInteger();
    case amf3::Double:
      return m_in.readDouble();
    case amf3::String:
      return readText();
    // The legacy XML document type carries the same text and reads as XML.
    case amf3::XmlDocument:
    case amf3::Xml:
      return readXml();
    case amf3::Date:
      return readDate();
    case amf3::ByteArray:
      return readByteArray();
    case amf3::VectorInt:
    case amf3::VectorUint:
    case amf3::VectorDouble:
      return readNumericVector(marker);
    default:
      break;
  }
  amf3::NestingGuard nesting(m_depth);
  switch (marker) {
    case amf3::Array:
      return readArray();
    case amf3::Object:
      return readObject();
    case amf3::VectorObject:
      return readObjectVector();
    case amf3::Dictionary:
      return readDictionary();
    default:
      throw TypeError("AMF 3: unknown type marker " + std::to_string(marker));
  }
}

Value Amf3Reader::readInteger() {
  uint32_t u = readU29();
  // The 29 bits are a two's-complement number.
  return static_cast<int32_t>(u << 3) >> 3;
}

Value Amf3Reader::readDate() {
  uint32_t header = readU29();
  if (!(header & 1)) return objectAt(header);
  Value date(make<Date>(m_in.readDouble()));
  addObject(date);
  return date;
}

Value Amf3Reader::readByteArray() {
  uint32_t header = readU29();
  if (!(header & 1)) return objectAt(header);
  size_t length = checkedCount(header, 1);
  Value bytes(make<ByteArray>(m_in.readBytes(length)));
  addObject(bytes);
  return bytes;
}

Value Amf3Reader::readArray() {
  uint32_t header = readU29();
  if (!(header & 1)) return objectAt(header);
  size_t denseCount = checkedCount(header, 1);
  auto array = make<Array>();
  size_t slot = addObject(array);
  // Index keys of the associative part (a sparse array's elements) go into the array; any other
  // key, or an index so far beyond the data that growing the array to it would only waste
  // memory, turns the result into a plain object holding every element under its index text.
  const size_t indexLimit = denseCount + m_in.bytesAvailable() + kSparseSlack;
  Ref<PlainObject> plain;
  for (std::string key = readText(); !key.empty(); key = readText()) {
    Value value = readAny();
    size_t index = 0;
    if (!plain && arrayIndex(key, indexLimit, index)) {
      array->set(index, value);
      continue;
    }
    if (!plain) {
      plain = make<PlainObject>();
      for (size_t i = 0; i < array->length(); ++i)
        if (!array->get(i).isUndefined()) plain->set(std::to_string(i), array->get(i));
      m_objects[slot] = plain;
      array->items().clear();
      // What the elements read so far refer to as this array now refers to the plain object.
      replaceHeld(*plain, *array, plain);
      for (size_t i = slot + 1; i < m_objects.size(); ++i)
        if (Object* made = m_objects[i].asObject()) replaceHeld(*made, *array, plain);
      if (value.asObject() == array.get()) value = plain;
    }
    plain->set(key, value);
  }
  if (denseCount > m_in.bytesAvailable()) truncated();
  for (size_t i = 0; i < denseCount; ++i) {
    Value value = readAny();
    if (plain)
      plain->set(std::to_string(i), value);
    else
      array->set(i, value);
  }
  return m_objects[slot];
}

const Amf3Reader::Traits& Amf3Reader::readTraits(uint32_t header) {
  if (!(header & 2)) {
    size_t index = header >> 2;
    if (index >= m_traits.size())
      throw RangeError("AMF 3: traits reference " + std::to_string(index) + " is out of range");
    return m_traits[index];
  }
  Traits traits;
  traits.externalizable = (header & 4) != 0;
  traits.dynamic = (header & 8) != 0;
  size_t sealedCount = header >> 4;
  traits.className = readText();
  if (sealedCount > m_in.bytesAvailable()) truncated();
  for (size_t i = 0; i < sealedCount; ++i) traits.sealed.push_back(readText());
  m_traits.push_back(std::move(traits));
  return m_traits.back();
}

Value Amf3Reader::readObject() {
  uint32_t header = readU29();
  if (!(header & 1)) return objectAt(header);
  // A copy: reading the members may add traits and move the table.
  Traits traits = readTraits(header);
  if (traits.externalizable)
    throw TypeError("AMF 3: the externalizable class \"" + traits.className + "\" cannot be read");
  // An unknown class, or one that cannot be made without arguments, reads as a plain object with
  // the same members, as other readers do with classes they do not know.
  Ref<Object> object;
  if (!traits.className.empty()) {
    const Class* c = ClassSpace::global().find(traits.className);
    if (c && c->hasFactory()) object = c->create();
  }
  if (!object) object = make<PlainObject>();
  addObject(object);
  for (const std::string& name : traits.sealed) assignMember(*object, name, readAny());
  if (traits.dynamic)
    for (std::string name = readText(); !name.empty(); name = readText())
      assignMember(*object, name, readAny());
  return object;
}

Value Amf3Reader::readNumericVector(uint8_t marker) {
  uint32_t header = readU29();
  if (!(header & 1)) return objectAt(header);
  size_t itemSize = marker == amf3::VectorDouble ? 8 : 4;
  bool fixed = m_in.readBoolean();
  size_t count = checkedCount(header, itemSize);
  const char* type = marker == amf3::VectorInt    ? "int"
                     : marker == amf3::VectorUint ? "uint"
                                                  : "Number";
  auto vector = make<Vector>(type);
  addObject(vector);
  for (size_t i = 0; i < count; ++i) {
    switch (marker) {
      case amf3::VectorInt:
        vector->push(m_in.readInt());
        break;
      case amf3::VectorUint:
        vector->push(m_in.readUnsignedInt());
        break;
      default:
        vector->push(m_in.readDouble());
    }
  }
  vector->setFixed(fixed);
  return vector;
}

Value Amf3Reader::readObjectVector() {
  uint32_t header = readU29();
  if (!(header & 1)) return objectAt(header);
  bool fixed = m_in.readBoolean();
  std::string type = readText();
  size_t count = checkedCount(header, 1);
  // The numeric element types have vectors of their own, which convert what they hold: an object
  // vector that names one keeps its elements as they are, untyped, and is written back as one.
  const bool numeric = type == "int" || type == "uint" || type == "Number";
  auto vector = make<Vector>(type.empty() || numeric ? "*" : type);
  addObject(vector);
  for (size_t i = 0; i < count; ++i) vector->push(readAny());
  vector->setFixed(fixed);
  return vector;
}

Value Amf3Reader::readDictionary() {
  uint32_t header = readU29();
  if (!(header & 1)) return objectAt(header);
  size_t count = checkedCount(header, 2);
  m_in.readBoolean();  // weak keys: this runtime holds every key strongly
  auto dictionary = make<Dictionary>();
  addObject(dictionary);
  for (size_t i = 0; i < count; ++i) {
    Value key = readAny();
    dictionary->set(key, readAny());
  }
  return dictionary;
}

Value Amf3Reader::readXml() {
  uint32_t header = readU29();
  if (!(header & 1)) return objectAt(header);
  size_t length = checkedCount(header, 1);
  // An empty text is the empty XML value; a text node reads back as one.
  Value xml(XML::fromMarkup(readBytesAsText(length)));
  addObject(xml);
  return xml;
}

}  // namespace rt
