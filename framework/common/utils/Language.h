// The language codes.
#pragma once

namespace common::utils {

// Names the language codes as compile-time strings, with Chinese split by script into two codes.
struct Language {
  static constexpr const char* SimplifiedChinese = "chs";
  static constexpr const char* TraditionalChinese = "cht";
  static constexpr const char* English = "en";
  static constexpr const char* Japanese = "ja";
};

}  // namespace common::utils
