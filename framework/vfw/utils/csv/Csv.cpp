/*
 * Loads, parses, edits and writes CSV tables around one changing member, `data`, which holds text
 * before decode, an array of records after it and text again after encode. The record methods
 * reach the array through records(), which gives null for text or an empty list, so they find
 * nothing until decode has run. Both decode and csvDecode go through parse, which reads the
 * separator settings at that moment and may adopt a header; the settings must therefore be in
 * place before the text is parsed.
 */
#include "vfw/utils/csv/Csv.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "rt/core/ClassBuilder.h"
#include "rt/core/NumberText.h"
#include "vfw/utils/csv/CsvParser.h"

namespace vfw::utils::csv {

namespace {

// Null, false, an empty string and whatever converts to NaN mean "append"; the number 0 remains a
// real index, so a record can be inserted at the front.
bool isNoIndex(const rt::Value& index) {
  if (index.isNullish()) return true;
  if (index.isBoolean()) return !index.asBool();
  if (index.isString() && index.asString().empty()) return true;
  return std::isnan(index.toNumber());
}

}  // namespace

// The request is only kept here; didConstruct starts the load.
Csv::Csv(rt::Ref<rt::URLRequest> request)
    : _header(rt::make<rt::Array>()), _request(std::move(request)) {}

void Csv::didConstruct() {
  if (!_request) return;
  setDataFormat(DataFormat::Text);
  // Weakly held, so that the listener does not keep its own dispatcher alive; the first
  // priority, so that other "complete" listeners see the decoded records.
  addEventListener("complete", rt::Fn::weak(this, &Csv::fetched), false, INT32_MAX);
  // The exchange empties _request, so this object does not hold on to the request after handing it
  // over.
  load(std::exchange(_request, nullptr));
}

void Csv::fetched(rt::Event& event) {
  // The qualified call is needed because the member `data` hides the loader's accessor of the same
  // name.
  data = URLLoader::data();
  decode(rt::Value(&event));
}

void Csv::setHeader(rt::Ref<rt::Array> value) {
  // With the default settings (embededHeader on, headerOverwrite off) an assignment is silently
  // ignored. An accepted null becomes an empty array.
  if (_headerOverwrite || (!_embededHeader && !headerHasValues()))
    _header = value ? value : rt::make<rt::Array>();
}

bool Csv::headerHasValues() const {
  return _header && _header->length() > 0;
}

bool Csv::dataHasValues() const {
  if (auto* list = data.asPtr<rt::Array>()) return list->length() > 0;
  if (data.isString()) return !data.asString().empty();
  return false;
}

rt::Array* Csv::records() const {
  auto* list = data.asPtr<rt::Array>();
  // The pointer is borrowed from `data` and must not be used after `data` is reassigned.
  return list && list->length() > 0 ? list : nullptr;
}

rt::Value Csv::getRecordSet(int index) const {
  rt::Array* list = records();
  if (!list) return rt::Value::null();
  // Negative values are caught before the cast, which would turn -1 into a huge position.
  return index < 0 ? rt::Value() : list->get(static_cast<size_t>(index));
}

void Csv::addRecordSet(const rt::Value& recordset, const rt::Value& index) {
  // Whatever else `data` holds, such as text not yet decoded, is replaced by a new list.
  if (!records()) data = rt::make<rt::Array>();
  rt::Array& list = *data.asPtr<rt::Array>();
  if (isNoIndex(index))
    list.push(recordset);
  else
    list.splice(index.toInt32(), 0, {recordset});
}

bool Csv::deleteRecordSet(int startIndex, int endIndex) {
  rt::Array* list = records();
  if (!list || startIndex < 0 || static_cast<size_t>(startIndex) >= list->length() || endIndex <= 0)
    return false;
  list->splice(startIndex, endIndex);
  return true;
}

rt::Ref<rt::Array> Csv::search(const rt::Value& needle, bool removeDuplicates) const {
  auto result = rt::make<rt::Array>();
  rt::Array* list = records();
  if (!list) return result;
  std::vector<std::string> wanted;
  if (auto* entries = needle.asPtr<rt::Array>())
    for (const rt::Value& e : *entries) wanted.push_back(e.toString());
  else
    wanted.push_back(needle.toString());
  // Going record by record keeps the result in table order; a record is pushed once for each
  // needle it contains.
  for (const rt::Value& record : *list) {
    auto* fields = record.asPtr<rt::Array>();
    if (!fields) continue;
    for (const std::string& w : wanted)
      if (std::any_of(fields->begin(), fields->end(),
                      [&](const rt::Value& f) { return f.toString() == w; }))
        result->push(record);
  }
  // One record matching both of two needles gives two entries, and they stay; from three entries
  // on, repetitions are removed.
  if (removeDuplicates && result->length() > 2) {
    // Every match is a record object, so identity finds the repetitions.
    std::unordered_set<const rt::Object*> seen;
    std::vector<rt::Value> unique;
    // insert reports true only at the first sight of a record, so the first occurrence keeps its
    // place.
    for (const rt::Value& r : *result)
      if (seen.insert(r.asObject()).second) unique.push_back(r);
    result->items() = std::move(unique);
  }
  return result;
}

void Csv::sort(const rt::Value& fieldNameOrIndex, const std::string& sequence) {
  // Stored ahead of the checks below, so SortField and SortSequence report the last request even
  // when nothing was sorted.
  _sortSequence = sequence;
  int headerPos = headerHasValues() ? _header->indexOf(fieldNameOrIndex) : -1;
  // The key of the sort: the header position of a name, else the value given as a field index.
  _sortField = headerPos >= 0 ? rt::Value(headerPos) : fieldNameOrIndex;
  int key = headerPos >= 0 ? headerPos : fieldNameOrIndex.toInt32();
  rt::Array* list = records();
  if (!list || key < 0) return;
  auto keyOf = [key](const rt::Value& record) {
    auto* fields = record.asPtr<rt::Array>();
    // A record that is not an array gets an empty key and so comes first in ascending order.
    return fields ? fields->get(static_cast<size_t>(key)).toString() : std::string();
  };
  // Each key is built once and travels with its record. Keys compare as text, so "10" sorts before
  // "9".
  std::vector<std::pair<std::string, rt::Value>> keyed;
  for (const rt::Value& r : *list) keyed.emplace_back(keyOf(r), r);
  bool ascending = sequence == "ASC";
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
    // Descending swaps the operands instead of negating the result, because a comparison must be
    // false for equal keys; these keep their order in both directions.
    return ascending ? a.first < b.first : b.first < a.first;
  });
  for (size_t i = 0; i < keyed.size(); ++i) list->items()[i] = std::move(keyed[i].second);
}

rt::Ref<rt::Array> Csv::parse(std::string_view text) {
  rt::Ref<rt::Array> first;
  rt::Ref<rt::Array> records = CsvParser(_fieldSeperator, _fieldEnclosureToken, _recordsetDelimiter)
                                   .parse(text, _embededHeader ? &first : nullptr);
  // A header that already has entries survives later parses, and with headerOverwrite on the
  // text's own header is never adopted.
  if (first && !_headerOverwrite && !headerHasValues()) _header = first;
  return records;
}

void Csv::decode(const rt::Value&) {
  // A text is read where it lies: `data` keeps it until the records replace it.
  if (data.isString())
    data = parse(data.asString());
  else
    data = parse(data.isNullish() ? std::string() : data.toString());
}

rt::Ref<rt::Array> Csv::csvDecode(std::string_view text) {
  // The shared parse can also set _header, although `data` stays as it is.
  arr = parse(text);
  return arr;
}

void Csv::encode() {
  std::string out;
  auto writeRecord = [&](const rt::Value& record) {
    if (auto* fields = record.asPtr<rt::Array>())
      out += fields->join(_fieldSeperator);
    else if (!record.isNullish())
      out += record.toString();
    // The last record gets a delimiter too: header a,b and record 1,2 give "a,b\r1,2\r" with the
    // default settings.
    out += _recordsetDelimiter;
  };
  if (headerHasValues()) {
    // The text now starts with a header line, so a later decode has to read it as one.
    _embededHeader = true;
    writeRecord(_header);
  }
  if (rt::Array* list = records())
    for (const rt::Value& record : *list) writeRecord(record);
  // Assigned last, because the records being written live in `data` until then.
  data = out;
}

std::string Csv::dump() const {
  std::string out = "data:Array -> [\r";
  if (rt::Array* list = records()) {
    for (size_t i = 0; i < list->length(); ++i) {
      out += "\t[" + std::to_string(i) + "]:Array -> [\r";
      // A record that is not an array still gets its brackets, with nothing between them.
      if (auto* fields = list->get(i).asPtr<rt::Array>())
        for (size_t j = 0; j < fields->length(); ++j)
          out += "\t\t[" + std::to_string(j) + "]:String -> " + fields->get(j).toString() + "\r";
      out += "\t]\r";
    }
  }
  out += "]\r";
  return out;
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<Csv>()
        .base<rt::URLLoader>()
        .field("data", &Csv::data)
        .field("arr", &Csv::arr)
        .property("fieldSeperator", &Csv::fieldSeperator, &Csv::setFieldSeperator)
        .property("fieldEnclosureToken", &Csv::fieldEnclosureToken, &Csv::setFieldEnclosureToken)
        .property("recordsetDelimiter", &Csv::recordsetDelimiter, &Csv::setRecordsetDelimiter)
        .property("embededHeader", &Csv::embededHeader, &Csv::setEmbededHeader)
        .property("headerOverwrite", &Csv::headerOverwrite, &Csv::setHeaderOverwrite)
        .property("header", &Csv::header, &Csv::setHeader);
}

}  // namespace vfw::utils::csv
