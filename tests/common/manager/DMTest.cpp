/*
 * Checks tables built from CSV text and looked up by table name and a comma-separated key path.
 * Text enters as a resource record pushed to the CSV manager, which hands it to DM; DM::get then
 * walks the keys and can also copy a record's cells into the declared fields of an object. Failed
 * lookups and conversions throw nothing but trace a line, so the tests compare captured trace
 * lines as well as results. Tables are shared by name, and importing a name again replaces its
 * table.
 */
#include "common/manager/DM.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/manager/CsvManager.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"

namespace common::manager {
namespace {

using common::net::resource::ResourceVo;

// An object with declared fields of each conversion kind, and one that text cannot become.
struct Item : rt::Object {
  // The -1 and "unset" are values that no row in the tests yields, so a written field can be told
  // from an untouched one.
  int32_t price = -1;
  std::string name = "unset";
  double weight = -1;
  bool rare = false;
  rt::Value any;
  rt::Ref<rt::PlainObject> extra = rt::make<rt::PlainObject>();
};
// Injection pairs CSV columns with fields by these names, and the declared type of the field picks
// the conversion.
const rt::ClassRegistration itemRegistration = rt::describe<Item>("test.manager::Item")
                                                   .field("price", &Item::price)
                                                   .field("name", &Item::name)
                                                   .field("weight", &Item::weight)
                                                   .field("rare", &Item::rare)
                                                   .field("any", &Item::any)
                                                   .field("extra", &Item::extra);

class DMTest : public ::testing::Test {
 protected:
  void TearDown() override { vfw::utils::core::Singleton::removeAll(); }
  // Files a CSV record of that id, text and param with a CSV manager (which imports it).
  void file(const std::string& id, const std::string& text, rt::Value param = nullptr) {
    // The part of the path between folder and extension becomes the table's name. Param and text
    // are set before the push because the push already imports them.
    auto r = rt::make<ResourceVo>("data/" + id + ".csv");
    r->param = param;
    r->setData(rt::Value(text));
    csv->push(r);
  }
  static std::string field(const rt::Value& record, const char* name) {
    auto object = record.as<rt::PlainObject>();
    // A failed lookup gives readable text in the test output instead of a null dereference.
    return object ? object->get(name).toString() : "<no record>";
  }
  rt::Ref<CsvManager> csv = rt::make<CsvManager>();
  rt::TraceCapture traces;
};

// The first line names the columns, the second holds labels and is skipped, and records start on
// the third.
const char* ITEMS = "id,name,price\r\n编号,名称,价格\r\n1001,Sword,50\r\n1002,Shield,70\r\n";

TEST_F(DMTest, ASingleKeyTableAnswersRecordsAndColumns) {
  file("item", ITEMS);
  rt::Value shield = DM::get("item", 1002);
  EXPECT_EQ(field(shield, "name"), "Shield");
  // Cells stay text: the price is the string "70", not the number 70.
  EXPECT_TRUE(shield.as<rt::PlainObject>()->get("price").strictEquals(rt::Value("70")));
  EXPECT_EQ(DM::get("item", "编号"), rt::Value(nullptr));  // the second line is in no record
  // Once the single key column is used up, the next key picks a column of the record.
  EXPECT_EQ(DM::get("item", "1001,price").toString(), "50");
  EXPECT_EQ(DM::POOL().at("item").size(), 2u);
}

TEST_F(DMTest, MissingTablesKeysAndFurtherKeysTraceTheirLines) {
  file("item", ITEMS);
  // Forgets lines traced by the import, so the comparison below sees those of the three lookups
  // alone.
  traces.clear();
  EXPECT_TRUE(DM::get("item", "9999").isNull());
  EXPECT_TRUE(DM::get("nothing", "1001").isNull());
  rt::Value reached = DM::get("item", "1001,colour");
  EXPECT_EQ(field(reached, "name"), "Sword");  // the walk stays where it was
  EXPECT_EQ(traces.lines(),
            (std::vector<std::string>{"静态数据[item]中不存在主键为[9999]的数据",
                                      "静态数据中不存在[nothing]的数据池",
                                      "静态数据[item]中不存在多重键为[1001,colour]的数据"}));
}

TEST_F(DMTest, ParamSetsTheDepthOfFurtherKeys) {
  const char* keyed = "k1,k2,v\r\nx,x,x\r\n1,1,a\r\n1,2,b\r\n";
  file("deep", keyed, "2");
  // Two key columns nest: key 1 of the table holds the keys 1 and 2, which hold the records. A
  // record lacks k1 but keeps k2, the last key column.
  rt::Value leaf = DM::get("deep", "1,2");
  EXPECT_EQ(field(leaf, "v"), "b");
  EXPECT_EQ(field(leaf, "k2"), "2");
  EXPECT_FALSE(leaf.as<rt::PlainObject>()->has("k1"));
  auto branch = DM::get("deep", "1").as<rt::PlainObject>();
  ASSERT_TRUE(branch);
  EXPECT_EQ(branch->keys(), (std::vector<std::string>{"1", "2"}));
  // An empty, null, non-number or "1" param is one key column: later rows write over earlier.
  for (rt::Value param : {rt::Value(""), rt::Value(nullptr), rt::Value("abc"), rt::Value("1")}) {
    file("flat", keyed, param);
    rt::Value record = DM::get("flat", "1");
    EXPECT_EQ(field(record, "v"), "b") << param.toString();
    EXPECT_EQ(field(record, "k2"), "2");
  }
}

TEST_F(DMTest, InjectConvertsByDeclaredTypeAndNeverStoresAFailedConversion) {
  file("item",
       "id,name,price,weight,rare,any,extra\r\n-\r\n1,Bow,12.9,,0,free,text\r\n"
       "2,Axe,abc,abc,,,\r\n");
  auto item = rt::make<Item>();
  rt::Ref<rt::PlainObject> extra = item->extra;
  traces.clear();
  DM::get("item", "1", item.get());
  // The fraction of 12.9 is cut off.
  EXPECT_EQ(item->price, 12);
  EXPECT_EQ(item->name, "Bow");
  EXPECT_EQ(item->weight, 0);  // empty text
  EXPECT_TRUE(item->rare);     // any non-empty text, "0" too
  EXPECT_EQ(item->any.toString(), "free");
  // Text cannot become an object, so the field keeps the one it had and a single line is traced.
  EXPECT_EQ(item->extra, extra);
  ASSERT_EQ(traces.lines().size(), 1u);
  EXPECT_EQ(traces.lines()[0], "非法的静态数据直接映射！对象[" + item->toString() +
                                   "]的[extra]属性,映射csv资源[item]的[1]上的属性[extra]");
  DM::get("item", "2", item.get());
  // The same text abc gives 0 in an integer field but NaN in a double.
  EXPECT_EQ(item->price, 0);
  EXPECT_TRUE(std::isnan(item->weight));
  EXPECT_FALSE(item->rare);
}

// A table's entries are built when first asked for, by a lookup or by reading the pool, and are
// what the rows give in order whichever comes first; a key's rows need not be next to each other.
TEST_F(DMTest, EntriesAreTheRowsWhicheverIsAskedForFirst) {
  // Enough keys, short and long, that their places in the index collide.
  std::string text = "id,name,price\r\n-\r\n";
  std::vector<std::string> ids;
  for (int i = 0; i < 300; ++i) {
    // Every third key is long: row 3 has a-long-main-key-3, while rows 1 and 2 have 1 and 2.
    ids.push_back(i % 3 ? std::to_string(i) : "a-long-main-key-" + std::to_string(i));
    text += ids.back() + ",n" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  }
  // Replaces the whole record of key 7, so its price is undefined and not the old 7. The key keeps
  // its first place in the order, which is why the pool's keys still equal ids.
  text += "7,Later\r\n";
  file("many", text);
  rt::Value seven = DM::get("many", "7");
  EXPECT_EQ(field(seven, "name"), "Later");
  EXPECT_TRUE(seven.as<rt::PlainObject>()->get("price").isUndefined());
  std::vector<std::string> keys;
  for (const auto& [key, record] : DM::POOL().at("many")) {
    keys.push_back(key.str());
    if (key == "7") continue;
    EXPECT_EQ("n" + record->get("price").toString(), record->get("name").toString());
  }
  EXPECT_EQ(keys, ids);
  EXPECT_EQ(DM::get("many", "a-long-main-key-3").asObject(),
            DM::get("many", "a-long-main-key-3").asObject());
  // Reading the whole pool did not rebuild the record handed out before it.
  EXPECT_EQ(DM::get("many", "7").asObject(), seven.asObject());
  EXPECT_TRUE(DM::get("many", "a-long-main-key-1").isNull());

  // The rows of key 1 stand on both sides of the row of key 2, and the last one writes c over a.
  file("deep", "k1,k2,v\r\n-\r\n1,1,a\r\n2,1,x\r\n1,2,b\r\n1,1,c\r\n", "2");
  EXPECT_EQ(field(DM::get("deep", "1,1"), "v"), "c");
  EXPECT_EQ(DM::get("deep", "1").as<rt::PlainObject>()->keys(),
            (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(field(DM::get("deep", "2,1"), "v"), "x");
}

TEST_F(DMTest, OnlyCsvRecordsWithTextAreImportedAndAReimportReplaces) {
  auto other = rt::make<ResourceVo>("data/words.txt");
  other->setData(rt::Value("a,b"));
  DM::getInstance()->importVo(*other);
  EXPECT_EQ(traces.lines(), std::vector<std::string>{"words为非csv类型"});
  // This record never gets any text, so no table is made for it.
  auto empty = rt::make<ResourceVo>("data/none.csv");
  DM::getInstance()->importVo(*empty);
  EXPECT_FALSE(DM::POOL().contains("none"));
  file("item", ITEMS);
  // The second import is not merged into the first: 1001 is gone and only 7 can be found.
  file("item", "id,name\r\n-\r\n7,Bow\r\n");
  EXPECT_TRUE(DM::get("item", "1001").isNull());
  EXPECT_EQ(field(DM::get("item", "7"), "name"), "Bow");
  csv->remove("item");
  EXPECT_EQ(field(DM::get("item", "7"), "name"), "Bow");  // the table outlives the record
}

}  // namespace
}  // namespace common::manager
