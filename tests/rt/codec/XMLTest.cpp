#include <gtest/gtest.h>

#include "rt/codec/XML.h"
#include "rt/core/Error.h"
#include "rt/core/Value.h"

namespace rt {
namespace {

std::vector<std::string> names(const std::vector<Ref<XML>>& nodes) {
  std::vector<std::string> out;
  for (const auto& n : nodes) out.push_back(n->name().empty() ? "#" + n->text() : n->name());
  return out;
}

TEST(XML, ParameterListReadsNameAndValueAttributesInOrder) {
  auto list = XML::parse(R"(<?xml version="1.0" encoding="utf-8"?>
<!-- tuning values -->
<paras>
  <para name="save.file" value="slot1"/>
  <para name="speed" value="1.5" note="x &amp; y"/>
</paras>)");
  EXPECT_EQ(list->name(), "paras");
  auto paras = list->elements("para");
  ASSERT_EQ(paras.size(), 2u);
  EXPECT_EQ(paras[0]->attribute("name"), "save.file");
  EXPECT_EQ(paras[0]->attribute("value"), "slot1");
  EXPECT_EQ(paras[1]->attribute("note"), "x & y");
  EXPECT_FALSE(paras[0]->hasAttribute("note"));
  EXPECT_EQ(paras[0]->attribute("note"), "");
  const std::vector<XML::Attribute> expected{
      {"name", "speed"}, {"value", "1.5"}, {"note", "x & y"}};
  EXPECT_EQ(paras[1]->attributes(), expected);
  // The value lives in a Value and keeps its document alive after the root is gone.
  Value held(paras[1]);
  list = nullptr;
  paras.clear();
  EXPECT_EQ(held.asPtr<XML>()->parent()->name(), "paras");
  EXPECT_EQ(held.asPtr<XML>()->parent()->parent(), nullptr);
  EXPECT_EQ(held.asPtr<XML>()->attribute("value"), "1.5");
}

TEST(XML, ChildrenElementsAndDescendantsByName) {
  auto root = XML::parse("<r><a id='1'><b>x</b><a id='2'/></a>text<b><![CDATA[<y>]]></b><c/></r>");
  EXPECT_EQ(names(root->children()), (std::vector<std::string>{"a", "#text", "b", "c"}));
  EXPECT_EQ(names(root->elements()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(root->elements("a").size(), 1u);
  auto as = root->descendants("a");
  ASSERT_EQ(as.size(), 2u);
  EXPECT_EQ(as[0]->attribute("id"), "1");
  EXPECT_EQ(as[1]->attribute("id"), "2");
  EXPECT_EQ(names(root->descendants()), (std::vector<std::string>{"a", "b", "a", "b", "c"}));
  EXPECT_EQ(root->descendants("b")[1]->text(), "<y>");
  EXPECT_EQ(as[1]->parent()->attribute("id"), "1");
  EXPECT_TRUE(root->elements("missing").empty());
}

TEST(XML, TextAndStringForms) {
  auto root = XML::parse(
      "<r>\n  <title>  Hello &lt;world&gt;  </title>\n  <empty a=\"1\"/>\n"
      "  <mixed>x<b>y</b>z</mixed>\n</r>");
  auto title = root->elements("title")[0];
  EXPECT_TRUE(title->hasSimpleContent());
  EXPECT_EQ(title->text(), "Hello <world>");
  EXPECT_EQ(title->toString(), "Hello <world>");
  EXPECT_EQ(Value(title).toString(), "Hello <world>");
  EXPECT_EQ(title->toXMLString(), "<title>Hello &lt;world&gt;</title>");
  EXPECT_EQ(root->elements("empty")[0]->toString(), "");
  auto mixed = root->elements("mixed")[0];
  EXPECT_FALSE(mixed->hasSimpleContent());
  EXPECT_EQ(mixed->text(), "xyz");
  EXPECT_EQ(mixed->toString(), mixed->toXMLString());
  EXPECT_EQ(mixed->children()[0]->nodeKind(), "text");
  EXPECT_EQ(root->toXMLString(),
            "<r>\n  <title>Hello &lt;world&gt;</title>\n  <empty a=\"1\" />\n"
            "  <mixed>x<b>y</b>z</mixed>\n</r>");
}

TEST(XML, TextFormParsesBackToTheSameMarkup) {
  auto first = XML::parse("<list><i k=\"a&quot;b\">1 &amp; 2</i><i/></list>");
  auto second = XML::parse(first->toXMLString());
  EXPECT_EQ(second->toXMLString(), first->toXMLString());
  EXPECT_EQ(second->elements("i")[0]->attribute("k"), "a\"b");
}

TEST(XML, MalformedTextNamesThePosition) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {"<a><b></a>", "line 1, column 9 (byte 8)"},
      {"<a>\n  <b x=1/>\n</a>", "line 2, column 8 (byte 11)"},
      {"<a/><b/>", "a second root element at line 1, column 5 (byte 4)"},
      {"", "no root element at line 1, column 1 (byte 0)"},
      {"<a>x</a>tail", "text outside the root element at line 1, column 9 (byte 8)"},
      {"<\xE4\xB8\xAD>\n<x", "line 2"},
  };
  for (const auto& c : cases) {
    try {
      XML::parse(c.text);
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const TypeError& e) {
      EXPECT_NE(e.message().find(c.where), std::string::npos) << e.message();
      EXPECT_EQ(e.message().rfind("XML parser failure: ", 0), 0u) << e.message();
      EXPECT_EQ(e.errorID(), 1090);
    }
  }
}

}  // namespace
}  // namespace rt
