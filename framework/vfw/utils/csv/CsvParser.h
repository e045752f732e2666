// The record reader behind Csv: splits text into records of text fields.
//
// Enclosure tokens are counted, not scanned: a record delimiter or field separator met while an
// odd number of tokens has been seen since the record began lies inside a quoted field. Records
// joined across delimiters lose the delimiters; fields joined across separators keep them. Blank
// records are dropped; a field's first part is trimmed, and a quoted field without line breaks
// loses its double quotes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Array.h"
#include "rt/core/Value.h"

namespace vfw::utils::csv {

class CsvParser {
 public:
  CsvParser(std::string_view fieldSeparator, std::string_view enclosureToken,
            std::string_view recordDelimiter);

  // The records of `text`, each an array of string values. With `first`, the first record goes
  // there instead of into the result.
  rt::Ref<rt::Array> parse(std::string_view text, rt::Ref<rt::Array>* first = nullptr);

 private:
  // Single-character settings, all different: records and fields are found in one pass.
  void parseSingleCharacters(std::string_view text);
  // Any settings: records first, then the fields of each.
  void parsePieces(std::string_view text);
  // Splits one complete record into fields and adds it, unless it is blank.
  void addRecord(std::string_view record);
  // Adds the fields of a record that is not blank.
  void addFields(std::vector<rt::Value>&& fields);

  std::string_view _separator, _token, _delimiter;
  rt::Ref<rt::Array> _records;
  rt::Ref<rt::Array>* _first = nullptr;
  // Field count of the last record: the next record's array is reserved at it.
  size_t _width = 0;
};

}  // namespace vfw::utils::csv
