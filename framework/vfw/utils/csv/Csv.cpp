#include "vfw/utils/csv/Csv.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_set>
#include <utility>

#include "rt/core/ClassBuilder.h"
#include "rt/core/NumberText.h"
#include "vfw/utils/StringUtils.h"

namespace vfw::utils::csv {

namespace {

// Calls `each(piece, odd)` for every piece of `text` between occurrences of `sep`, with whether
// the piece holds an odd number of `token`s. An empty separator leaves the text whole. Single
// characters, the usual case, are found in one pass over the text.
template <typename Each>
void forEachPiece(std::string_view text, std::string_view sep, std::string_view token, Each&& each) {
  if (sep.empty()) {
    each(text, StringUtils::count(text, token) & 1);
    return;
  }
  if (sep.size() == 1 && token.size() <= 1) {
    const char s = sep[0];
    const int t = token.empty() ? -1 : static_cast<unsigned char>(token[0]);
    size_t start = 0;
    bool odd = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == s) {
        each(text.substr(start, i - start), odd);
        start = i + 1;
        odd = false;
      } else if (static_cast<unsigned char>(c) == t) {
        odd = !odd;
      }
    }
    each(text.substr(start), odd);
    return;
  }
  size_t start = 0;
  for (;;) {
    size_t at = text.find(sep, start);
    std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    each(piece, StringUtils::count(piece, token) & 1);
    if (at == std::string_view::npos) return;
    start = at + sep.size();
  }
}

// A quoted field without line breaks loses its quotes, and each doubled quote inside becomes one.
void unquote(std::string& field) {
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') return;
  if (std::any_of(field.begin(), field.end(), [](char c) { return c == '\r' || c == '\n'; })) return;
  size_t w = 0;
  for (size_t r = 1; r + 1 < field.size(); ++r) {
    field[w++] = field[r];
    if (field[r] == '"' && r + 2 < field.size() && field[r + 1] == '"') ++r;
  }
  field.resize(w);
}

bool isNoIndex(const rt::Value& index) {
  if (index.isNullish()) return true;
  if (index.isBoolean()) return !index.asBool();
  if (index.isString() && index.asString().empty()) return true;
  return std::isnan(index.toNumber());
}

}  // namespace

Csv::Csv(rt::Ref<rt::URLRequest> request) : _header(rt::make<rt::Array>()), _request(std::move(request)) {}

void Csv::didConstruct() {
  if (!_request) return;
  setDataFormat(DataFormat::Text);
  // Weakly held, so that the listener does not keep its own dispatcher alive; the first
  // priority, so that other "complete" listeners see the decoded records.
  addEventListener("complete", rt::Fn::weak(this, &Csv::fetched), false, INT32_MAX);
  load(std::exchange(_request, nullptr));
}

void Csv::fetched(rt::Event& event) {
  data = URLLoader::data();
  decode(rt::Value(&event));
}

void Csv::setHeader(rt::Ref<rt::Array> value) {
  if (_headerOverwrite || (!_embededHeader && !headerHasValues())) _header = value ? value : rt::make<rt::Array>();
}

bool Csv::headerHasValues() const { return _header && _header->length() > 0; }

bool Csv::dataHasValues() const {
  if (auto* list = data.asPtr<rt::Array>()) return list->length() > 0;
  if (data.isString()) return !data.asString().empty();
  return false;
}

rt::Array* Csv::records() const {
  auto* list = data.asPtr<rt::Array>();
  return list && list->length() > 0 ? list : nullptr;
}

rt::Value Csv::getRecordSet(int index) const {
  rt::Array* list = records();
  if (!list) return rt::Value::null();
  return index < 0 ? rt::Value() : list->get(static_cast<size_t>(index));
}

void Csv::addRecordSet(const rt::Value& recordset, const rt::Value& index) {
  if (!records()) data = rt::make<rt::Array>();
  rt::Array& list = *data.asPtr<rt::Array>();
  if (isNoIndex(index))
    list.push(recordset);
  else
    list.splice(index.toInt32(), 0, {recordset});
}

bool Csv::deleteRecordSet(int startIndex, int endIndex) {
  rt::Array* list = records();
  if (!list || startIndex < 0 || static_cast<size_t>(startIndex) >= list->length() || endIndex <= 0) return false;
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
  for (const rt::Value& record : *list) {
    auto* fields = record.asPtr<rt::Array>();
    if (!fields) continue;
    for (const std::string& w : wanted)
      if (std::any_of(fields->begin(), fields->end(), [&](const rt::Value& f) { return f.toString() == w; }))
        result->push(record);
  }
  if (removeDuplicates && result->length() > 2) {
    // Every match is a record object, so identity finds the repetitions.
    std::unordered_set<const rt::Object*> seen;
    std::vector<rt::Value> unique;
    for (const rt::Value& r : *result)
      if (seen.insert(r.asObject()).second) unique.push_back(r);
    result->items() = std::move(unique);
  }
  return result;
}

void Csv::sort(const rt::Value& fieldNameOrIndex, const std::string& sequence) {
  _sortField = fieldNameOrIndex;
  _sortSequence = sequence;
  int headerPos = headerHasValues() ? _header->indexOf(fieldNameOrIndex) : -1;
  int key = headerPos >= 0 ? headerPos : fieldNameOrIndex.toInt32();
  rt::Array* list = records();
  if (!list || key < 0) return;
  auto keyOf = [key](const rt::Value& record) {
    auto* fields = record.asPtr<rt::Array>();
    return fields ? fields->get(static_cast<size_t>(key)).toString() : std::string();
  };
  std::vector<std::pair<std::string, rt::Value>> keyed;
  for (const rt::Value& r : *list) keyed.emplace_back(keyOf(r), r);
  bool ascending = sequence == "ASC";
  std::stable_sort(keyed.begin(), keyed.end(),
                   [ascending](const auto& a, const auto& b) { return ascending ? a.first < b.first : b.first < a.first; });
  for (size_t i = 0; i < keyed.size(); ++i) list->items()[i] = std::move(keyed[i].second);
}

rt::Ref<rt::Array> Csv::parse(std::string_view text) {
  // Pieces between record delimiters, joined while an odd number of enclosure tokens was seen.
  std::vector<std::string_view> lines;
  std::deque<std::string> joinedLines;
  bool lastJoined = false, odd = false;
  forEachPiece(text, _recordsetDelimiter, _fieldEnclosureToken, [&](std::string_view piece, bool pieceOdd) {
    if (!odd || lines.empty()) {
      lines.push_back(piece);
      lastJoined = false;
    } else {
      if (!lastJoined) joinedLines.emplace_back(lines.back());
      joinedLines.back() += piece;
      lines.back() = joinedLines.back();
      lastJoined = true;
    }
    odd ^= pieceOdd;
  });

  auto out = rt::make<rt::Array>();
  out->items().reserve(lines.size());
  std::vector<rt::Value> fields;
  for (std::string_view line : lines) {
    if (StringUtils::trimView(line).empty()) continue;
    // Parts between separators, joined back (untrimmed) while an odd number of tokens was seen.
    fields.clear();
    std::string field;
    bool open = false, inField = false;
    forEachPiece(line, _fieldSeperator, _fieldEnclosureToken, [&](std::string_view part, bool partOdd) {
      if (!open || !inField) {
        if (inField) {
          unquote(field);
          fields.emplace_back(std::move(field));
        }
        field.assign(StringUtils::trimView(part));
        inField = true;
      } else {
        field.append(_fieldSeperator).append(part);
      }
      open ^= partOdd;
    });
    if (inField) {
      unquote(field);
      fields.emplace_back(std::move(field));
    }
    size_t width = fields.size();
    out->push(rt::make<rt::Array>(std::move(fields)));
    fields = {};
    fields.reserve(width);
  }

  if (_embededHeader && !out->empty()) {
    rt::Value first = out->shift();
    if (!_headerOverwrite && !headerHasValues()) _header = first.as<rt::Array>();
  }
  return out;
}

void Csv::decode(const rt::Value&) { data = parse(data.isNullish() ? std::string() : data.toString()); }

rt::Ref<rt::Array> Csv::csvDecode(std::string_view text) {
  arr = parse(text);
  return arr;
}

void Csv::encode() {
  std::string out;
  auto writeRecord = [&](const rt::Value& record) {
    if (auto* fields = record.asPtr<rt::Array>()) out += fields->join(_fieldSeperator);
    else if (!record.isNullish()) out += record.toString();
    out += _recordsetDelimiter;
  };
  if (headerHasValues()) {
    _embededHeader = true;
    writeRecord(_header);
  }
  if (rt::Array* list = records())
    for (const rt::Value& record : *list) writeRecord(record);
  data = out;
}

std::string Csv::dump() const {
  std::string out = "data:Array -> [\r";
  if (rt::Array* list = records()) {
    for (size_t i = 0; i < list->length(); ++i) {
      out += "\t[" + std::to_string(i) + "]:Array -> [\r";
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
