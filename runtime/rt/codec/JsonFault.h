// Finds where a JSON text breaks the grammar, for the reader's error message. The fast parser
// only says that a text is invalid; this slower scan runs on the failure path to say where.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

struct JsonFault {
  size_t offset;  // byte offset of the fault
  std::string reason;
};

// The first fault of the text, or none when the text is valid JSON within `maxDepth` levels.
std::optional<JsonFault> findJsonFault(std::string_view text, size_t maxDepth);

}  // namespace rt
