// The CSV parser on arbitrary text and settings: nothing may crash, hang or leak, and what it
// gives back must survive searching, sorting, encoding and dumping.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vfw/utils/csv/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte picks the settings, the rest is the table.
  const uint8_t settings = data[0];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  static const char* const separators[] = {",", ";", "\t", "", ",,", "\"", "\r", "ab"};
  static const char* const tokens[] = {"\"", "'", "", "\"\""};
  static const char* const delimiters[] = {"\r", "\n", "\r\n", ""};

  auto csv = rt::make<vfw::utils::csv::Csv>();
  csv->setFieldSeperator(separators[settings & 7]);
  csv->setFieldEnclosureToken(tokens[(settings >> 3) & 3]);
  csv->setRecordsetDelimiter(delimiters[(settings >> 5) & 3]);
  csv->setEmbededHeader(settings & 0x80);

  rt::Ref<rt::Array> records = csv->csvDecode(text);
  csv->data = text;
  csv->decode();
  csv->search(records->length() ? records->get(0) : rt::Value("x"));
  csv->sort(settings & 3, (settings & 4) ? "ASC" : "DESC");
  csv->dump();
  csv->encode();
  csv->decode();  // the encoded text parses again
  return 0;
}
