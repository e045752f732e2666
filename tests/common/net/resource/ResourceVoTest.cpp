/*
 * Checks how a resource record derives its id and type from a path and how its state flags change.
 * setBySrc fills the record and marks it as not loaded, setData marks it loaded, and dispose
 * clears the data and both flags.
 */
#include "common/net/resource/ResourceVo.h"

#include <gtest/gtest.h>

namespace common::net::resource {
namespace {

TEST(ResourceVo, SetBySrcTakesIdAndTypeFromTheFileName) {
  struct Case {
    const char* src;
    const char* id;
    rt::Value type;
  };
  for (const Case& c : {Case{"assets/ui/sword.png", "sword", "png"},
                        Case{"data/skill.old.csv", "skill", "old"},  // two pieces count
                        Case{"data/readme", "readme", nullptr}, Case{"data/", "", nullptr},
                        Case{"plain.txt", "plain", "txt"}}) {
    auto r = rt::make<ResourceVo>();
    // Set beforehand so that the last check proves setBySrc clears the flag.
    r->loaded = true;
    r->setBySrc(c.src);
    EXPECT_EQ(r->src.toString(), c.src);
    EXPECT_EQ(r->id.toString(), c.id) << c.src;
    // A strict comparison keeps a missing extension, which gives null, apart from an empty string.
    EXPECT_TRUE(r->type.strictEquals(c.type)) << c.src << " " << r->type.toString();
    // After setBySrc the size is -1, whereas a record made without a path starts at 0.
    EXPECT_EQ(r->size, -1);
    EXPECT_FALSE(r->loaded);
  }
}

TEST(ResourceVo, StartsEmptyAndDataMarksItLoaded) {
  auto r = rt::make<ResourceVo>();
  EXPECT_TRUE(r->id.isNull() && r->src.isNull() && r->type.isNull() && r->param.isNull());
  EXPECT_EQ(r->size, 0);
  EXPECT_EQ(r->paramObj->size(), 0u);
  EXPECT_NE(r->paramObj, rt::make<ResourceVo>()->paramObj);  // each its own
  r->setData(rt::Value(nullptr));
  EXPECT_TRUE(r->loaded);  // whatever the value
  r->failed = true;
  r->setData(rt::Value("x"));
  static_cast<vfw::interfaces::IDispose&>(*r).dispose();
  EXPECT_FALSE(r->loaded || r->failed);
  EXPECT_TRUE(r->data().isNull());
  EXPECT_EQ(rt::make<ResourceVo>("a/b.xml")->type.toString(), "xml");
}

}  // namespace
}  // namespace common::net::resource
