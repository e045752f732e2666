// The XML reader on arbitrary text: nothing may crash, hang or leak; malformed text raises. A
// parsed value's markup must read back to the same markup, and walking it must not fail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rt/codec/XML.h"
#include "rt/core/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  rt::Ref<rt::XML> xml;
  try {
    xml = rt::XML::fromMarkup(text);
  } catch (const rt::TypeError&) {
    return 0;
  }
  const std::string markup = xml->toMarkup();
  if (rt::XML::fromMarkup(markup)->toMarkup() != markup) std::abort();
  for (const auto& element : xml->descendants()) {
    element->attributes();
    element->text();
    if (element->parent() == nullptr) std::abort();  // every descendant has its parent element
  }
  xml->toXMLString();
  xml->toString();
  return 0;
}
