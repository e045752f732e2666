// An XML value: one element (or text node) of a parsed document, as the runtime's XML type.
//
// Parsing keeps elements, text and CDATA; comments, processing instructions, the declaration and
// the doctype are dropped, text nodes are trimmed and whitespace-only text is ignored, as the
// runtime's XML does by default. Every value taken from a document (children, elements,
// descendants, parent) shares that document, which lives as long as any of them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "rt/core/Object.h"
#include "rt/core/Ref.h"

namespace rt {

class XML : public Object {
 public:
  RT_ACCEPTS_VISITORS

  using Attribute = std::pair<std::string, std::string>;

  // Parses a document with exactly one root element. Malformed text raises a TypeError that
  // names the line, column and byte offset of the fault; nothing is returned half-parsed.
  static Ref<XML> parse(std::string_view text);

  bool isElement() const { return m_node.type() == pugi::node_element; }
  // "element" or "text" (CDATA reads as text).
  std::string nodeKind() const;
  // The element's qualified name ("" for a text node).
  std::string name() const;

  bool hasAttribute(std::string_view name) const;
  // The attribute's value, "" when the element has no such attribute.
  std::string attribute(std::string_view name) const;
  // Every attribute in document order.
  std::vector<Attribute> attributes() const;

  // The child elements and text nodes, in document order.
  std::vector<Ref<XML>> children() const;
  // The direct child elements, only those called `name` unless it is empty.
  std::vector<Ref<XML>> elements(std::string_view name = {}) const;
  // Every element below this one at any depth, in document order, filtered by name as above.
  std::vector<Ref<XML>> descendants(std::string_view name = {}) const;
  // The enclosing element; null for the root.
  Ref<XML> parent() const;

  // True when the value has no child elements (only text, or nothing).
  bool hasSimpleContent() const;
  // The text of every text and CDATA node below this one, concatenated in document order.
  std::string text() const;
  // The markup of this value, indented by two spaces per level, without a declaration.
  std::string toXMLString() const;
  // The markup of this value exactly as it is held, without indentation: what fromMarkup reads
  // back to an equal value. Encoders store XML values in this form.
  std::string toMarkup() const;
  // The value that toMarkup gave: one root element, one text node, or for "" the empty value
  // (a text node without text). Malformed text raises as parse does.
  static Ref<XML> fromMarkup(std::string_view markup);

  // The text for simple content, the markup otherwise.
  std::string toString() const override;

 private:
  template <typename T, typename... Args>
  friend Ref<T> make(Args&&... args);
  XML(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node node)
      : m_document(std::move(document)), m_node(node) {}

  Ref<XML> wrap(pugi::xml_node node) const;

  std::shared_ptr<const pugi::xml_document> m_document;
  pugi::xml_node m_node;
};

}  // namespace rt
