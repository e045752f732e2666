/*
 * Presents nodes of a pugixml document as runtime XML values. Parsing creates a document held by a
 * shared pointer, and the wrappers made from it share that pointer, so a node stays valid while
 * some wrapper of its document lives. The strict parse takes exactly one root element, while
 * fromMarkup also takes plain text. The other methods read the tree from the wrapped node without
 * changing it.
 */
#include "rt/codec/XML.h"

#include <sstream>

#include "rt/codec/TextPosition.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"

namespace rt {

namespace {

// The runtime's error number for malformed XML.
constexpr int XML_PARSER_FAILURE = 1090;

bool isText(const pugi::xml_node& node) {
  return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// An empty name matches every element, and text nodes never match.
bool nameMatches(const pugi::xml_node& node, std::string_view name) {
  return node.type() == pugi::node_element && (name.empty() || name == node.name());
}

[[noreturn]] void fail(std::string_view text, size_t offset, std::string_view what) {
  throw TypeError("XML parser failure: " + std::string(what) + " at " +
                      TextPosition::of(text, offset).describe(),
                  XML_PARSER_FAILURE);
}

// Gathers text in document order: x, then a child element holding y, then z give xyz.
void collectText(const pugi::xml_node& node, std::string& out) {
  for (pugi::xml_node child : node.children()) {
    if (isText(child))
      out += child.value();
    else if (child.type() == pugi::node_element)
      collectText(child, out);
  }
}

// The document of a text, parsed as a fragment so that text beside the root is seen (and
// refused) rather than dropped.
std::shared_ptr<pugi::xml_document> parseFragment(std::string_view text) {
  auto document = std::make_shared<pugi::xml_document>();
  // load_buffer works on its own copy, so the caller's text need not outlive the document.
  const pugi::xml_parse_result result = document->load_buffer(
      text.data(), text.size(),
      pugi::parse_default | pugi::parse_trim_pcdata | pugi::parse_fragment, pugi::encoding_utf8);
  if (!result) fail(text, static_cast<size_t>(result.offset), result.description());
  return document;
}

}  // namespace

Ref<XML> XML::parse(std::string_view text) {
  auto document = parseFragment(text);
  pugi::xml_node root;
  // The default parse options drop comments, declarations and processing instructions, so only
  // elements and text turn up here.
  for (pugi::xml_node node : document->children()) {
    // An element's recorded offset is that of its name, one past the '<'.
    const auto at = static_cast<size_t>(node.offset_debug());
    if (node.type() != pugi::node_element) fail(text, at, "text outside the root element");
    if (root) fail(text, at - 1, "a second root element");
    root = node;
  }
  // In fragment mode pugixml accepts a text with no element, even an empty one, so this has to be
  // tested here.
  if (!root) fail(text, text.size(), "no root element");
  // Moving the shared pointer leaves the document where it is, so `root` still points into it.
  return make<XML>(std::shared_ptr<const pugi::xml_document>(std::move(document)), root);
}

Ref<XML> XML::fromMarkup(std::string_view markup) {
  auto document = parseFragment(markup);
  pugi::xml_node first = document->first_child();
  if (!first) first = document->append_child(pugi::node_pcdata);  // the empty value
  // A lone text node is the value itself. Anything else, such as text followed by an element, goes
  // to parse, which reads the markup again and either accepts a single root or names the fault.
  if (isText(first) && !first.next_sibling())
    return make<XML>(std::shared_ptr<const pugi::xml_document>(std::move(document)), first);
  return parse(markup);
}

std::string XML::toMarkup() const {
  std::ostringstream out;
  // Raw format adds no indentation or line breaks, unlike toXMLString.
  m_node.print(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

Ref<XML> XML::wrap(pugi::xml_node node) const {
  return make<XML>(m_document, node);
}

std::string XML::nodeKind() const {
  return isElement() ? "element" : "text";
}

std::string XML::name() const {
  return isElement() ? m_node.name() : "";
}

bool XML::hasAttribute(std::string_view name) const {
  // pugixml wants a zero-terminated name, which a string_view does not promise, hence the copy.
  return static_cast<bool>(m_node.attribute(std::string(name).c_str()));
}

std::string XML::attribute(std::string_view name) const {
  // A missing attribute gives an empty string, just like an empty one; hasAttribute tells them
  // apart.
  return m_node.attribute(std::string(name).c_str()).value();
}

std::vector<XML::Attribute> XML::attributes() const {
  std::vector<Attribute> out;
  for (pugi::xml_attribute a : m_node.attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

std::vector<Ref<XML>> XML::children() const {
  std::vector<Ref<XML>> out;
  for (pugi::xml_node child : m_node.children()) {
    if (child.type() == pugi::node_element || isText(child)) out.push_back(wrap(child));
  }
  return out;
}

std::vector<Ref<XML>> XML::elements(std::string_view name) const {
  std::vector<Ref<XML>> out;
  for (pugi::xml_node child : m_node.children()) {
    if (nameMatches(child, name)) out.push_back(wrap(child));
  }
  return out;
}

std::vector<Ref<XML>> XML::descendants(std::string_view name) const {
  std::vector<Ref<XML>> out;
  // Pre-order walk without recursion, so deep documents cannot exhaust the stack.
  pugi::xml_node node = m_node.first_child();
  // With children a and c, and b inside a, the order is a, b, c: from b the inner loop climbs to
  // a, the nearest node with a next sibling. Climbing stops at the starting node, because going on
  // to its siblings would leave the subtree.
  while (node) {
    if (nameMatches(node, name)) out.push_back(wrap(node));
    if (node.first_child()) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling() && node != m_node) node = node.parent();
    if (!node || node == m_node) break;
    node = node.next_sibling();
  }
  return out;
}

Ref<XML> XML::parent() const {
  pugi::xml_node up = m_node.parent();
  // The root element's parent is the document node, which is not an element, so the root gives
  // null.
  return up && up.type() == pugi::node_element ? wrap(up) : nullptr;
}

// True for text nodes and for elements without child elements, empty ones included.
bool XML::hasSimpleContent() const {
  if (!isElement()) return true;
  for (pugi::xml_node child : m_node.children()) {
    if (child.type() == pugi::node_element) return false;
  }
  return true;
}

std::string XML::text() const {
  if (isText(m_node)) return m_node.value();
  std::string out;
  collectText(m_node, out);
  return out;
}

std::string XML::toXMLString() const {
  std::ostringstream out;
  // Indents nested elements by two spaces; the line breaks that this leaves at the end are removed
  // below.
  m_node.print(out, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string markup = out.str();
  while (!markup.empty() && markup.back() == '\n') markup.pop_back();
  return markup;
}

std::string XML::toString() const {
  // An element holding only text reads as that text, without its tags; one with child elements
  // reads as indented markup.
  return hasSimpleContent() ? text() : toXMLString();
}

namespace {
const ClassRegistration registration = describe<XML>().runtimeClass().noFactory();
}  // namespace

}  // namespace rt
