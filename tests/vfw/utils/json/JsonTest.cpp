/*
 * Checks the Json helper: encode writes a value as compact text, decode reads text into a value,
 * and toObject makes a deep plain copy. The copy is compared with its source through encode, so
 * the tests also rely on a stable member order.
 */
#include "vfw/utils/json/Json.h"

#include <gtest/gtest.h>

#include "rt/core/Array.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"

namespace {

using vfw::utils::json::Json;

// Mixes the cases that matter: nesting, a null list entry, an undefined member and text outside
// ASCII.
rt::Ref<rt::PlainObject> sample() {
  auto inner = rt::make<rt::PlainObject>();
  inner->set("v", rt::Value(1.5));
  auto list = rt::make<rt::Array>();
  list->push(rt::Value(inner));
  list->push(rt::Value::null());
  auto o = rt::make<rt::PlainObject>();
  o->set("name", rt::Value(std::string("版本")));
  o->set("gone", rt::Value());
  o->set("list", rt::Value(list));
  o->set("ok", rt::Value(true));
  return o;
}

TEST(JsonTest, EncodeIsCompactAndLeavesOutUndefinedMembers) {
  // The undefined member disappears but null stays, and the UTF-8 name is written unescaped.
  EXPECT_EQ(Json::encode(rt::Value(sample())),
            R"({"name":"版本","list":[{"v":1.5},null],"ok":true})");
}

TEST(JsonTest, DecodeGivesTheValueAndRaisesTheReadersError) {
  rt::Value v = Json::decode(R"( { "ver" : 12, "files" : [ "a", 2.5 ] } )");
  EXPECT_EQ(Json::encode(v), R"({"ver":12,"files":["a",2.5]})");
  EXPECT_THROW(Json::decode(R"({"ver": })"), rt::SyntaxError);
}

TEST(JsonTest, ToObjectIsADeepPlainCopyWithoutUndefinedMembers) {
  auto original = sample();
  rt::Value copy = Json::toObject(rt::Value(original));
  auto object = copy.as<rt::PlainObject>();
  ASSERT_TRUE(object);
  EXPECT_NE(object.get(), original.get());
  EXPECT_FALSE(object->has("gone"));
  auto list = object->get("list").as<rt::Array>();
  ASSERT_TRUE(list);
  // The nested list must be a new object too, or changing the copy would alter the original.
  EXPECT_NE(list.get(), original->get("list").asPtr<rt::Array>());
  EXPECT_EQ(Json::encode(copy), Json::encode(rt::Value(original)));
}

}  // namespace
