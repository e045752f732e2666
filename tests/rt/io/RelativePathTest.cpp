#include "rt/io/RelativePath.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(RelativePath, AcceptsOnlyPlainRelativePaths) {
  for (const char* good : {"a", "data/x.json", "ui/kelLoader", "a.b/c", "codes/0f1e"})
    EXPECT_TRUE(isPlainRelativePath(good)) << good;
  for (const char* bad : {"", "/etc/passwd", "../x", "a/../b", "a//b", "a\\b", "http://x/y", "./a",
                          "a/", "C:/x", ".."})
    EXPECT_FALSE(isPlainRelativePath(bad)) << bad;
}

}  // namespace
}  // namespace rt
