// The 3 MB body that the HTTP tests serve as "big.bin": neighbouring bytes differ and the pattern
// shifts every 4 KB, so that a block lost, repeated or out of place shows in a comparison.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t BIG_BODY_SIZE = 3 << 20;

inline std::string bigBody() {
  std::string body(BIG_BODY_SIZE, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7 + i / 4096);
  return body;
}
