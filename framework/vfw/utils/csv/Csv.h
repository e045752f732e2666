// A CSV table: parses comma-separated text into records (arrays of text fields) with an optional
// header record, and searches, sorts, encodes back to text and dumps them.
//
// A Csv is also a text request: made with a request, it fetches it at once and decodes the text
// when the fetch completes (its own "complete" listeners then find the records in `data`).
//
// The parser counts enclosure tokens instead of scanning quotes: a record delimiter or separator
// met while an odd number of tokens has been seen lies inside a quoted field. The game's static
// data tables are written for exactly this reading, quirks included (see csvDecode).
#pragma once

#include <string>
#include <string_view>

#include "rt/core/Array.h"
#include "rt/core/Value.h"
#include "rt/net/URLLoader.h"
#include "rt/net/URLRequest.h"

namespace vfw::utils::csv {

class Csv : public rt::URLLoader {
 public:
  // A parser; with a request, also a fetch of that request's text.
  explicit Csv(rt::Ref<rt::URLRequest> request = nullptr);
  void didConstruct() override;

  const std::string& fieldSeperator() const { return _fieldSeperator; }
  void setFieldSeperator(const std::string& v) { _fieldSeperator = v; }
  const std::string& fieldEnclosureToken() const { return _fieldEnclosureToken; }
  void setFieldEnclosureToken(const std::string& v) { _fieldEnclosureToken = v; }
  const std::string& recordsetDelimiter() const { return _recordsetDelimiter; }
  void setRecordsetDelimiter(const std::string& v) { _recordsetDelimiter = v; }
  bool embededHeader() const { return _embededHeader; }
  void setEmbededHeader(bool v) { _embededHeader = v; }
  bool headerOverwrite() const { return _headerOverwrite; }
  void setHeaderOverwrite(bool v) { _headerOverwrite = v; }
  rt::Ref<rt::Array> header() const { return _header; }
  // Takes effect only with headerOverwrite on, or with embededHeader off and no header yet.
  void setHeader(rt::Ref<rt::Array> value);
  const rt::Value& SortField() const { return _sortField; }
  const std::string& SortSequence() const { return _sortSequence; }

  // In turn the fetched text, the decoded records (after decode) and the encoded text (after
  // encode).
  rt::Value data;
  // The records of the last csvDecode.
  rt::Ref<rt::Array> arr;

  // The header exists and has at least one entry.
  bool headerHasValues() const;
  // `data` exists and has a length above 0.
  bool dataHasValues() const;

  // The record at `index` of the decoded data; null when there are no records.
  rt::Value getRecordSet(int index) const;
  // Appends the record, or inserts it before `index` when that is a number (0 included).
  void addRecordSet(const rt::Value& recordset, const rt::Value& index = rt::Value::null());
  // Removes `endIndex` records from `startIndex` on; false when out of range or nothing to remove.
  bool deleteRecordSet(int startIndex, int endIndex = 1);
  // The records holding a field equal (as text) to the needle, or to each entry of an array
  // needle in turn; with removeDuplicates, a result of more than two keeps each record once.
  rt::Ref<rt::Array> search(const rt::Value& needle, bool removeDuplicates = true) const;
  // Sorts the records by a header name or field index, as text: "ASC" ascending, else descending.
  void sort(const rt::Value& fieldNameOrIndex = rt::Value(0), const std::string& sequence = "ASC");

  // Parses the text in `data` and leaves the records there.
  void decode(const rt::Value& event = rt::Value::null());
  // Parses `text`, stores the records in `arr` and returns them; `data` is left untouched.
  rt::Ref<rt::Array> csvDecode(std::string_view text);
  // Writes the header (when set) and the records as text into `data`, fields unquoted.
  void encode();
  // A readable, indented text of the records, with "\r" line ends.
  std::string dump() const;

 private:
  void fetched(rt::Event& event);
  rt::Ref<rt::Array> parse(std::string_view text);
  rt::Array* records() const;

  std::string _fieldSeperator = ",";
  std::string _fieldEnclosureToken = "\"";
  std::string _recordsetDelimiter = "\r";
  bool _embededHeader = true;
  bool _headerOverwrite = false;
  rt::Ref<rt::Array> _header;
  rt::Value _sortField;
  std::string _sortSequence;
  rt::Ref<rt::URLRequest> _request;
};

}  // namespace vfw::utils::csv
