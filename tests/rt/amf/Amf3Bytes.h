// Helpers of the AMF 3 tests: byte sequences written as hexadecimal text.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/ByteArray.h"

namespace amftest {

// "0A 0B 01" -> {0x0A, 0x0B, 0x01}; spaces are ignored.
inline std::vector<uint8_t> hex(std::string_view text) {
  std::vector<uint8_t> out;
  std::string digits;
  for (char ch : text)
    if (ch != ' ') digits += ch;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

// The bytes of a text, as hexadecimal pairs ("hello" -> "68 65 6C 6C 6F").
inline std::string hexOf(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : text) {
    if (!out.empty()) out += ' ';
    out += digits[ch >> 4];
    out += digits[ch & 15];
  }
  return out;
}

inline std::string hexOf(const rt::ByteArray& bytes) {
  return hexOf(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.length()));
}

// A test name from a case description: every character but letters and digits becomes "_".
inline std::string caseName(const char* description) {
  std::string name;
  for (const char* p = description; *p; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

inline rt::Ref<rt::ByteArray> bytesOf(std::string_view text) {
  return rt::make<rt::ByteArray>(hex(text));
}

}  // namespace amftest
