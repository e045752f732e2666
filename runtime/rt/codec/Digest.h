// Message digests: MD5 (RFC 1321) as lower-case hexadecimal text, and that text form of any digest.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rt {

// The bytes as lower-case hexadecimal digits, two per byte.
std::string hexText(std::span<const uint8_t> bytes);

// The MD5 digest of the bytes, as 32 lower-case hexadecimal digits.
std::string md5Hex(std::span<const uint8_t> bytes);
// The MD5 digest of the text's UTF-8 bytes.
std::string md5Hex(std::string_view text);

}  // namespace rt
