/*
 * Pins the Csv parser and the table operations built on it. Text goes in through csvDecode, which
 * returns the records, or through data and decode, which replaces the text in data by an array of
 * records; search, sort, encode and dump then work on that array. The header is held apart from
 * the records. Many expectations record exact quirks of splitting, joining and trimming, so a
 * change to the parser has to keep them case by case.
 */
#include <gtest/gtest.h>

#include "vfw/utils/csv/Csv.h"

namespace vfw::utils::csv {
namespace {

using Table = std::vector<std::vector<std::string>>;

// Copies the records into plain strings so that tables compare by content. A null array gives an
// empty table.
Table tableOf(const rt::Array* records) {
  Table out;
  if (!records) return out;
  for (const rt::Value& r : *records) {
    std::vector<std::string> fields;
    for (const rt::Value& f : *r.asPtr<rt::Array>()) fields.push_back(f.toString());
    out.push_back(fields);
  }
  return out;
}

std::vector<std::string> listOf(const rt::Array& a) {
  std::vector<std::string> out;
  for (const rt::Value& v : a) out.push_back(v.toString());
  return out;
}

// A new Csv takes its first line as the header; this helper turns that off, so the first line is
// an ordinary record.
rt::Ref<Csv> parser(bool embededHeader = false) {
  auto csv = rt::make<Csv>();
  csv->setEmbededHeader(embededHeader);
  return csv;
}

struct Case {
  const char* text;
  Table table;
};
// Texts with the default settings: "," between fields, "\"" around them and "\r" between records.
const Case quotingCases[] = {
    {"a,\"b,c\",d\r", {{"a", "b,c", "d"}}},
    {"\"say \"\"hi\"\"\",x", {{"say \"hi\"", "x"}}},
    {"  a , b\t,c  \r1,2,3", {{"a", "b", "c"}, {"1", "2", "3"}}},
    {"a,\"two\rlines\",b\rnext", {{"a", "twolines", "b"}, {"next"}}},  // joined, then unquoted
    {"a,b\r,,,\r \t\r\rc", {{"a", "b"}, {"c"}}},
    {"\"\",\"\"\"\"", {{"", "\""}}},
    {"\"open,never closed\rrest,x", {{"\"open,never closedrest,x"}}},
    {"", {}},
    {"a\nb\nc", {{"a\nb\nc"}}},             // line feeds alone do not end records
    {"\"a  ,b\" ,c", {{"\"a,b\" ", "c"}}},  // the first part alone is trimmed, so the quotes stay
};

// Separators and record breaks inside an open quote do not split, but the break itself is lost:
// a,"two and lines",b are joined to a,"twolines",b. A quote that never closes swallows the rest of
// the text into one field.
TEST(Csv, ParsesQuotedFieldsByCountingTokens) {
  for (const auto& c : quotingCases)
    EXPECT_EQ(tableOf(parser()->csvDecode(c.text).get()), c.table) << c.text;
}

// Reruns the same cases with a two-character record delimiter, then tries a two-character field
// separator, so multi-character settings must not change the result.
TEST(Csv, LongerSettingsReadTheSameTablesAsSingleCharacters) {
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    // The search goes on after the inserted text, so a replacement that contains the searched text
    // could not loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
    return text;
  };
  for (const auto& c : quotingCases) {
    auto csv = parser();
    csv->setRecordsetDelimiter("<>");
    EXPECT_EQ(tableOf(csv->csvDecode(replaced(c.text, "\r", "<>")).get()), c.table) << c.text;
  }
  auto csv = parser();
  csv->setFieldSeperator("::");
  EXPECT_EQ(tableOf(csv->csvDecode("a:: \"b::c\"::d\r\"x\ry::z\"::w").get()),
            (Table{{"a", "b::c", "d"}, {"xy::z", "w"}}));
}

// Records split at "\r", and the "\n" left at the head of the next line is trimmed off its first
// field. After the final "\r\n" a lone "\n" remains, which is dropped as a blank record.
TEST(Csv, CrlfLinesParseLikeCarriageReturnsButQuotedBreaksKeepTheirLineFeed) {
  EXPECT_EQ(tableOf(parser()->csvDecode("a,b\r\nc,d\r\n").get()), (Table{{"a", "b"}, {"c", "d"}}));
  // The joined field holds the line feed, so its quotes stay: tables in the field rely on this.
  EXPECT_EQ(tableOf(parser()->csvDecode("1,\"x\r\ny\",2\r\n3").get()),
            (Table{{"1", "\"x\ny\"", "2"}, {"3"}}));
}

TEST(Csv, OnlyTheCommaSeparatorDropsLinesOfSeparatorsAndTrimsCommas) {
  auto csv = parser();
  csv->setFieldSeperator(";");
  // With ";" a line of separators is a record of four empty fields, whereas ",,," vanishes under
  // the default separator. The commas around "a" go because trimming strips commas too.
  EXPECT_EQ(tableOf(csv->csvDecode(";;;\r,a,;b\r").get()), (Table{{"", "", "", ""}, {"a", "b"}}));
}

TEST(Csv, OtherEnclosureTokensJoinButUnquotingUsesDoubleQuotes) {
  auto csv = parser();
  csv->setFieldEnclosureToken("'");
  // The apostrophes keep a,b together as one field but stay in the result, while the double quotes
  // around c are removed.
  EXPECT_EQ(tableOf(csv->csvDecode("'a,b',\"c\"\r'x\ry'").get()),
            (Table{{"'a,b'", "c"}, {"'xy'"}}));
}

TEST(Csv, EmbeddedHeaderIsTakenOnceAndKeptForLaterTexts) {
  auto csv = rt::make<Csv>();
  // The blank lines ahead of the header are skipped and not taken for it.
  csv->csvDecode("\r\rid,name\r1,a\r2,b");
  EXPECT_EQ(listOf(*csv->header()), (std::vector<std::string>{"id", "name"}));
  EXPECT_EQ(tableOf(csv->arr.get()), (Table{{"1", "a"}, {"2", "b"}}));

  // The first line of the later text is still consumed as a header line, but the stored header
  // does not change.
  EXPECT_EQ(tableOf(csv->csvDecode("key,value\r3,c").get()), (Table{{"3", "c"}}));
  EXPECT_EQ(listOf(*csv->header()), (std::vector<std::string>{"id", "name"}));
  EXPECT_TRUE(csv->data.isUndefined());  // csvDecode leaves data alone
}

TEST(Csv, HeaderWritesNeedOverwriteOrNoEmbeddedHeader) {
  auto csv = rt::make<Csv>();
  // With an embedded header and no overwrite the call is ignored without an error.
  csv->setHeader(rt::Array::of({"x"}));
  EXPECT_FALSE(csv->headerHasValues());

  csv->setHeaderOverwrite(true);
  csv->setHeader(rt::Array::of({"x"}));
  // The line "h" is still taken out of the records, but it does not replace the header set by
  // hand.
  EXPECT_EQ(tableOf(csv->csvDecode("h\r1").get()), (Table{{"1"}}));
  EXPECT_EQ(listOf(*csv->header()), (std::vector<std::string>{"x"}));

  auto plain = parser();
  plain->setHeader(rt::Array::of({"first"}));
  // Without an embedded header the first write is accepted; once the header has values, a second
  // one needs overwrite.
  plain->setHeader(rt::Array::of({"second"}));
  EXPECT_EQ(listOf(*plain->header()), (std::vector<std::string>{"first"}));
  EXPECT_EQ(tableOf(plain->csvDecode("h\r1").get()), (Table{{"h"}, {"1"}}));
}

TEST(Csv, DecodeReadsAndReplacesData) {
  auto csv = rt::make<Csv>();
  // decode takes its text from data and puts the records in the same place, so the text is gone
  // afterwards.
  csv->data = "n\r1\r2";
  csv->decode();
  EXPECT_EQ(tableOf(csv->data.asPtr<rt::Array>()), (Table{{"1"}, {"2"}}));
  EXPECT_EQ(csv->getRecordSet(1).asPtr<rt::Array>()->get(0).toString(), "2");
}

TEST(Csv, RecordSetsAreAddedInsertedAndDeleted) {
  auto csv = parser();
  EXPECT_TRUE(csv->getRecordSet(0).isNull());
  EXPECT_FALSE(csv->deleteRecordSet(0));
  csv->addRecordSet(rt::Array::of({"b"}));
  csv->addRecordSet(rt::Array::of({"a"}), 0);
  // Null, false and "" would turn into 0 as numbers and insert at the front; here they append like
  // a missing index, and so does text that is no number.
  for (const rt::Value& none : {rt::Value::null(), rt::Value(false), rt::Value(""), rt::Value("x")})
    csv->addRecordSet(rt::Array::of({"z"}), none);
  EXPECT_EQ(tableOf(csv->data.asPtr<rt::Array>()),
            (Table{{"a"}, {"b"}, {"z"}, {"z"}, {"z"}, {"z"}}));

  // Six records end at index 5, so 6 is refused; a count of 0 deletes nothing and reports false.
  EXPECT_FALSE(csv->deleteRecordSet(6));
  EXPECT_FALSE(csv->deleteRecordSet(0, 0));
  // Takes out indexes 2 to 4 and leaves a, b and z; deleting index 0 then leaves b and z.
  EXPECT_TRUE(csv->deleteRecordSet(2, 3));
  EXPECT_TRUE(csv->deleteRecordSet(0));
  EXPECT_EQ(tableOf(csv->data.asPtr<rt::Array>()), (Table{{"b"}, {"z"}}));
}

TEST(Csv, SearchAddsOnePerMatchingNeedleAndDedupesOnlyAboveTwo) {
  auto csv = parser();
  csv->data = "a,1\rb,2\rc,1";
  csv->decode();
  EXPECT_EQ(tableOf(csv->search("1").get()), (Table{{"a", "1"}, {"c", "1"}}));
  // The one record matches both needles and is listed twice, since two hits are not enough to
  // start the removal of duplicates.
  EXPECT_EQ(tableOf(csv->search(rt::Array::of({"b", "2"})).get()), (Table{{"b", "2"}, {"b", "2"}}));
  // Record a,1 matches twice and c,1 once. That makes three hits, so duplicates are removed and
  // two records stay; passing false keeps all three.
  EXPECT_EQ(tableOf(csv->search(rt::Array::of({"a", "1"})).get()), (Table{{"a", "1"}, {"c", "1"}}));
  EXPECT_EQ(csv->search(rt::Array::of({"a", "1"}), false)->length(), 3u);
  EXPECT_EQ(csv->search(1)->length(), 2u);  // compared as text
}

TEST(Csv, SortsByHeaderNameOrIndexAsText) {
  auto csv = rt::make<Csv>();
  csv->data = "id,name\r9,x\r10,y\r2,z";
  csv->decode();
  csv->sort("name", "DESC");
  // The name is resolved to its column in the header, so SortField holds the number 1 and not
  // "name".
  EXPECT_TRUE(csv->SortField().strictEquals(rt::Value(1))) << csv->SortField().toString();
  csv->sort("id");
  EXPECT_TRUE(csv->SortField().strictEquals(rt::Value(0))) << csv->SortField().toString();
  // Compared as text, "10" comes before "2" and "2" before "9".
  EXPECT_EQ(tableOf(csv->data.asPtr<rt::Array>()), (Table{{"10", "y"}, {"2", "z"}, {"9", "x"}}));
  csv->sort(1, "DESC");
  EXPECT_EQ(tableOf(csv->data.asPtr<rt::Array>()), (Table{{"2", "z"}, {"10", "y"}, {"9", "x"}}));
  EXPECT_EQ(csv->SortField().toInt32(), 1);
  EXPECT_EQ(csv->SortSequence(), "DESC");
}

TEST(Csv, EncodeWritesHeaderAndRecordsUnquoted) {
  auto csv = parser();
  csv->data = "a,\"b,c\"\r1,2";
  csv->decode();
  csv->encode();
  // The quotes removed on decoding are not put back, so the field b,c goes out as bare text. The
  // last record is closed by "\r" as well.
  EXPECT_EQ(csv->data.toString(), "a,b,c\r1,2\r");

  auto withHeader = rt::make<Csv>();
  withHeader->data = "h1,h2\rx,y";
  withHeader->decode();
  withHeader->setEmbededHeader(false);
  withHeader->encode();
  // The header still has values, so encode writes it as the first line and turns the flag on
  // again.
  EXPECT_TRUE(withHeader->embededHeader());
  EXPECT_EQ(withHeader->data.toString(), "h1,h2\rx,y\r");
}

TEST(Csv, DumpListsRecordsAndFields) {
  auto csv = parser();
  csv->data = "a,b\rc";
  csv->decode();
  EXPECT_EQ(csv->dump(),
            "data:Array -> [\r\t[0]:Array -> [\r\t\t[0]:String -> a\r\t\t[1]:String -> b\r\t]\r"
            "\t[1]:Array -> [\r\t\t[0]:String -> c\r\t]\r]\r");
}

}  // namespace
}  // namespace vfw::utils::csv
