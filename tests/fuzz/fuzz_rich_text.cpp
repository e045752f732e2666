// The rich-text reader on arbitrary markup (the update server's forced-update text reaches it):
// nothing may crash, hang or leak, and its runs must lie inside the text (a character is at least
// one byte), in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "rt/gfx/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rt::RichText rich =
      rt::parseRichText(std::string_view(reinterpret_cast<const char*>(data), size));
  const int characters = static_cast<int>(rich.text.size());
  int previous = 0;
  for (const rt::FormatRun& run : rich.runs) {
    if (run.begin < previous || run.begin > run.end || run.end > characters) std::abort();
    previous = run.begin;
  }
  return 0;
}
