// The test module's file and ways to make altered copies of it.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace rt::moduletest {

inline const std::string kModulePath = KEL_TEST_MODULE;

inline std::vector<uint8_t> moduleBytes() {
  std::ifstream in(kModulePath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace rt::moduletest
