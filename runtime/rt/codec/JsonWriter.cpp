/*
 * Turns a runtime value into JSON text. The writer's value method writes scalars itself and sends
 * objects through accept to the visit overload for their kind, which calls back into value for
 * whatever they contain. Everything is appended to one string, and a stack of the containers being
 * written bounds the recursion and catches cycles. A value that cannot be written throws, and the
 * partial text is lost with the writer.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "rt/codec/Json.h"
#include "rt/codec/XML.h"
#include "rt/core/Array.h"
#include "rt/core/ByteArray.h"
#include "rt/core/Class.h"
#include "rt/core/Date.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/FunctionObject.h"
#include "rt/core/NumberText.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Vector.h"

namespace rt {

namespace {

// The number's text: the runtime's own form, except that a whole number outside the 64-bit
// integers, which that form writes as plain digits below 1e21, takes an exponent, because the
// reader takes plain digits only as a 64-bit integer. Infinities and NaN write null.
void appendNumber(std::string& out, double d) {
  if (!std::isfinite(d)) {
    out += "null";
  } else if ((d <= -0x1p63 || d >= 0x1p64) && std::fabs(d) < 1e21) {
    // Without a precision to_chars gives the shortest digits that read back as the same double, so
    // 1e20 becomes 1e+20. The longest such text is well under 32 characters.
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, d, std::chars_format::scientific).ptr);
  } else {
    out += numberToString(d);
  }
}

// Undefined members and functions have no JSON form: objects leave them out.
bool hasNoForm(const Value& v) {
  return v.isUndefined() || v.asPtr<FunctionObject>() != nullptr;
}

class JsonWriter final : public ObjectVisitor {
 public:
  // Moves the text out, so it is called once, after the whole value is written.
  std::string take() { return std::move(m_out); }

  // Undefined gives null here, which is what a root value gets; member and list test hasNoForm
  // before they call this.
  void value(const Value& v) {
    switch (v.type()) {
      case Value::Type::Undefined:
      case Value::Type::Null:
        m_out += "null";
        return;
      case Value::Type::Boolean:
        m_out += v.asBool() ? "true" : "false";
        return;
      case Value::Type::Int:
      case Value::Type::UInt:
        m_out += v.toString();
        return;
      case Value::Type::Number:
        appendNumber(m_out, v.toNumber());
        return;
      case Value::Type::String:
        string(v.asString());
        return;
      case Value::Type::Object:
        object(*v.asObject());
        return;
    }
  }

 private:
  void string(std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    m_out += '"';
    for (char ch : s) {
      // Where char is signed, a UTF-8 byte such as 0xC3 would be negative without this cast, pass
      // the test below 0x20 and be escaped. As unsigned it is copied unchanged.
      const auto c = static_cast<unsigned char>(ch);
      switch (c) {
        case '"':
          m_out += "\\\"";
          break;
        case '\\':
          m_out += "\\\\";
          break;
        case '\b':
          m_out += "\\b";
          break;
        case '\f':
          m_out += "\\f";
          break;
        case '\n':
          m_out += "\\n";
          break;
        case '\r':
          m_out += "\\r";
          break;
        case '\t':
          m_out += "\\t";
          break;
        default:
          if (c < 0x20) {
            // The two hex digits are the byte's high and low halves: 0x1F gives 1 and f, after the
            // fixed 00.
            m_out += "\\u00";
            m_out += hex[c >> 4];
            m_out += hex[c & 15];
          } else {
            m_out += ch;
          }
      }
    }
    m_out += '"';
  }

  void member(bool& first, std::string_view name, const Value& v) {
    // Returning before `first` is touched keeps the commas right: when a is undefined and b is 1,
    // only b is written, with no comma before it.
    if (hasNoForm(v)) return;
    if (!first) m_out += ',';
    first = false;
    string(name);
    m_out += ':';
    value(v);
  }

  void object(const Object& o) { o.accept(*this); }

  // Reached only for a function as the root value, since member and list filter functions out
  // earlier.
  void visit(const FunctionObject&) override { m_out += "null"; }
  void visit(const Date& date) override { string(date.toString()); }
  void visit(const XML& xml) override { string(xml.toXMLString()); }
  void visit(const Array& array) override {
    nested(array, [&] { list(array.items()); });
  }
  void visit(const Vector& vector) override {
    nested(vector, [&] { list(vector.items()); });
  }
  void visit(const PlainObject& plain) override {
    nested(plain, [&] {
      members([&](bool& first) {
        for (const auto& [name, v] : plain.members()) member(first, name, v);
      });
    });
  }
  void visit(const Dictionary& dictionary) override {
    nested(dictionary, [&] {
      members([&](bool& first) {
        for (const auto& [key, v] : dictionary.entries()) {
          // The key is tested before its value, so an object key throws even when the value would
          // have been left out.
          if (key.isObject()) throw TypeError("JSON: cannot write a dictionary with an object key");
          member(first, key.toString(), v);
        }
      });
    });
  }
  // Written as an object of its class's fields, not as a list of its bytes.
  void visit(const ByteArray& bytes) override { visitInstance(bytes); }
  void visitInstance(const Object& o) override {
    nested(o, [&] {
      members([&](bool& first) {
        for (const Field* field : o.rtClass().fields()) member(first, field->name, field->get(o));
      });
    });
  }

  // Writes a container's contents, refusing cycles and nesting beyond the limit.
  template <typename Body>
  void nested(const Object& o, Body body) {
    // Only the containers on the current path are in the list, so an object that appears twice
    // side by side is written twice and is no cycle.
    if (std::find(m_open.begin(), m_open.end(), &o) != m_open.end())
      throw TypeError("JSON: cannot write a cyclic structure");
    // The reader's parser has the same depth limit.
    if (m_open.size() >= JSON_MAX_DEPTH)
      throw RangeError("JSON: nesting deeper than " + std::to_string(JSON_MAX_DEPTH) + " levels");
    m_open.push_back(&o);
    body();
    m_open.pop_back();
  }

  void list(const std::vector<Value>& items) {
    m_out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
      if (i) m_out += ',';
      // An item without a form still takes its place as null, so that later items keep their
      // index.
      if (hasNoForm(items[i]))
        m_out += "null";
      else
        value(items[i]);
    }
    m_out += ']';
  }

  template <typename Each>
  void members(Each each) {
    m_out += '{';
    bool first = true;
    each(first);
    m_out += '}';
  }

  std::string m_out;
  std::vector<const Object*> m_open;  // the containers being written, to catch cycles
};

}  // namespace

std::string encodeJson(const Value& value) {
  JsonWriter writer;
  writer.value(value);
  return writer.take();
}

}  // namespace rt
