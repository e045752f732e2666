// Percent-encoding of the path part of URLs, as file handles and requests write and read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The text with every byte outside the unreserved set and "/" written as %XX.
std::string percentEncodePath(std::string_view text);
// The text with %XX sequences decoded; nullopt for a malformed sequence or an encoded NUL.
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace rt
