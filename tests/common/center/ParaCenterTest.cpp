/*
 * Checks a store of values addressed by dotted paths, whose levels are plain objects inside the
 * program's global object. Nothing clears that object between tests, so each test keeps to its own
 * branch under "pc" and stays independent of the order they run in. Writes are checked through the
 * trace as well as by reading back.
 */
#include "common/center/ParaCenter.h"

#include <gtest/gtest.h>

#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "vfw/utils/core/global.h"

namespace common::center {
namespace {

TEST(ParaCenter, SetValueCreatesTheLevelsAndTraces) {
  rt::TraceCapture trace;
  ParaCenter::setValue("pc.set.c", 5);
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"setvalue pc.set.c 5"});
  auto pc = vfw::utils::core::global().get("pc").as<rt::PlainObject>();
  ASSERT_TRUE(pc);
  EXPECT_EQ(pc->get("set").as<rt::PlainObject>()->get("c").toInt32(), 5);
  EXPECT_TRUE(ParaCenter::hasValue("pc.set"));
  EXPECT_FALSE(ParaCenter::hasValue("pc.x"));
  // A query has to stop at the first missing level instead of building the rest of the path.
  EXPECT_FALSE(ParaCenter::hasValue("pc.x.y"));
  EXPECT_FALSE(pc->has("x"));  // hasValue creates nothing

  trace.clear();
  // The last argument turns the trace line off; the value is still written.
  ParaCenter::setValue("pc.set.c", 6, false);
  EXPECT_TRUE(trace.lines().empty());
}

// Reading has a side effect: a missing path is filled with "", or with null when the second
// argument is true. Presence is judged by the value and not by the key, so after the null fill
// `has("b")` is true while `hasValue` is false, and the next plain read replaces the null with "".
TEST(ParaCenter, GetValueOfAMissingPathCreatesIt) {
  EXPECT_EQ(ParaCenter::getValue("pc.get.a"), rt::Value(""));
  EXPECT_TRUE(ParaCenter::hasValue("pc.get.a"));  // "" counts as present
  EXPECT_TRUE(ParaCenter::getValue("pc.get.b", true).isNull());
  EXPECT_FALSE(ParaCenter::hasValue("pc.get.b"));  // a null level is missing
  EXPECT_TRUE(vfw::utils::core::global()
                  .get("pc")
                  .as<rt::PlainObject>()
                  ->get("get")
                  .as<rt::PlainObject>()
                  ->has("b"));
  // A level holding null is treated as missing.
  EXPECT_EQ(ParaCenter::getValue("pc.get.b"), rt::Value(""));
  // Zero is a real value, so neither the query nor the read may take it for a missing one.
  ParaCenter::setValue("pc.get.zero", 0, false);
  EXPECT_TRUE(ParaCenter::hasValue("pc.get.zero"));
  EXPECT_EQ(ParaCenter::getValue("pc.get.zero"), rt::Value(0));
}

// A text cannot hold further levels. Reading and writing through it throw, while the query just
// answers false.
TEST(ParaCenter, PathsThroughAPlainValueAreRefused) {
  ParaCenter::setValue("pc.leaf", "text", false);
  EXPECT_THROW(ParaCenter::setValue("pc.leaf.x", 1, false), rt::TypeError);
  EXPECT_THROW(ParaCenter::getValue("pc.leaf.x"), rt::TypeError);
  EXPECT_FALSE(ParaCenter::hasValue("pc.leaf.x"));
}

// Attribute values are stored unconverted, so "30" stays a text and does not become the number 30.
// Each entry traces like a single write, in list order.
TEST(ParaCenter, LoadsAnXmlListAsTexts) {
  auto xml = rt::XML::parse(
      "<paras><para name=\"pc.xml.hp\" value=\"30\"/><para name=\"pc.xml.title\" "
      "value=\"勇者\"/></paras>");
  rt::TraceCapture trace;
  ParaCenter::loadXMLListValue(xml->elements());
  EXPECT_EQ(ParaCenter::getValue("pc.xml.hp"), rt::Value("30"));
  EXPECT_EQ(ParaCenter::getValue("pc.xml.title"), rt::Value("勇者"));
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{"setvalue pc.xml.hp 30", "setvalue pc.xml.title 勇者"}));
  EXPECT_EQ(ParaCenter::replaceVars("HP:{pc.xml.hp}"), "HP:30");
}

}  // namespace
}  // namespace common::center
