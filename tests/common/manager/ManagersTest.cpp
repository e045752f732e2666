// The base manager and the managers that only hand data out in another form.
#include <gtest/gtest.h>

#include "common/manager/ByteManager.h"
#include "common/manager/CsvManager.h"
#include "common/manager/TxtManager.h"
#include "common/manager/XmlManager.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "vfw/utils/core/Singleton.h"

namespace common::manager {
namespace {

using common::net::resource::ResourceVo;

// The constructor takes id and type from the file name, and setData marks the record loaded, so no
// loader has to run.
rt::Ref<ResourceVo> record(const std::string& src, rt::Value data) {
  auto r = rt::make<ResourceVo>(src);
  r->setData(std::move(data));
  return r;
}

// Both paths give the id "x", because folder and extension are dropped, so the second push takes
// the first one's place.
TEST(BaseResourceManager, FilesReplacesRemovesAndTracesMissingIds) {
  auto m = rt::make<TxtManager>();
  auto first = record("a/x.txt", "one"), second = record("b/x.json", "two");
  m->push(first);
  m->push(second);
  EXPECT_TRUE(first->loaded);  // replaced without being disposed
  EXPECT_EQ(m->getResource("x"), second);
  EXPECT_EQ(m->pool().size(), 1u);
  rt::TraceCapture traces;
  EXPECT_FALSE(m->getResource("y"));
  EXPECT_TRUE(m->getData("y").isNull());
  EXPECT_EQ(traces.lines(),
            (std::vector<std::string>{"没有id为y的资源", "[object TxtManager]没有id为y的资源"}));
  // Unlike a replaced record, a removed one is disposed before it is handed back: it is still the
  // same object, but its data and loaded flag are gone.
  EXPECT_EQ(m->remove("x"), second);
  EXPECT_FALSE(second->loaded);
  EXPECT_TRUE(second->data().isNull());
  EXPECT_FALSE(m->hasResource("x"));
  EXPECT_FALSE(m->remove("x"));
}

TEST(Managers, HandTheDataOutInTheirForms) {
  auto txt = rt::make<TxtManager>();
  txt->push(record("c.json", R"({"a":[1,2]})"));
  // Null data comes back from getJson as null instead of raising a parse error.
  txt->push(record("n.txt", nullptr));
  EXPECT_EQ(txt->getTxt("c").toString(), R"({"a":[1,2]})");
  // An array turns into text by joining its elements with commas, hence "1,2" without brackets.
  EXPECT_EQ(txt->getJson("c").as<rt::PlainObject>()->get("a").toString(), "1,2");
  EXPECT_TRUE(txt->getJson("n").isNull());

  auto xml = rt::make<XmlManager>();
  xml->push(record("config.xml", "<list><res src='a.png'/></list>"));
  auto a = xml->getXML("config"), b = xml->getXML("config");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);  // parsed anew each time
  EXPECT_EQ(a->elements("res")[0]->attribute("src"), "a.png");
  // Pushing malformed text succeeds, since parsing waits until getXML asks for the document.
  xml->push(record("bad.xml", "<open>"));
  EXPECT_THROW(xml->getXML("bad"), rt::TypeError);

  auto bytes = rt::make<ByteManager>();
  bytes->push(record("blob", rt::ByteArray::fromText("raw")));
  // A record holding text is not converted to bytes; getBytes answers null for it.
  bytes->push(record("text.bin", "not bytes"));
  EXPECT_EQ(bytes->getBytes("blob")->toString(), "raw");
  EXPECT_FALSE(bytes->getBytes("text"));

  auto csv = rt::make<CsvManager>();
  csv->push(record("t.csv", "a,b\r\n-\r\n1,2\r\n"));
  auto table = csv->getCSV("t");
  ASSERT_TRUE(table);
  EXPECT_NE(table, csv->getCSV("t"));
  EXPECT_EQ(table->header()->join(), "a,b");
  EXPECT_EQ(table->data.as<rt::Array>()->length(), 2u);
  // Singletons outlive the test body, so they are dropped here to give later tests fresh ones.
  vfw::utils::core::Singleton::removeAll();
}

}  // namespace
}  // namespace common::manager
