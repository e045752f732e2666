// The follower of a growing download: it hashes exactly the bytes written, in pieces as they grow,
// and reports a file that turns out shorter than the writer said.
#include "rt/net/DownloadFollower.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

// Only a view: the string must outlive its use, which holds for the temporaries passed to update()
// below.
std::span<const uint8_t> bytesOf(const std::string& s) {
  return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

TEST(DownloadFollowerTest, HashesTheFileAsItGrowsFromWhereTheDigestStopped) {
  testsupport::TempDir dir;
  std::string bytes(3 << 20, '\0');
  // Without the i / 4096 term the bytes would repeat every 256, and a misplaced block could go
  // unnoticed.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + i / 4096);
  const size_t before = 1000;
  auto digest = std::make_unique<rt::Sha256>();
  // The digest and the follower's start must agree at 1000, or bytes would be hashed twice or
  // skipped.
  digest->update(bytesOf(bytes.substr(0, before)));
  std::ofstream out(dir / "file.part", std::ios::binary);
  out << bytes.substr(0, before) << std::flush;
  rt::DownloadFollower follower(dir / "file.part", before, std::move(digest));
  for (size_t at = before; at < bytes.size();) {
    const size_t n = std::min<size_t>(bytes.size() - at, 700000);
    // Flushed before grew() so that the reported bytes are really in the file. The remaining
    // 3144728 bytes go out as four pieces of 700000 and one of 344728.
    out << bytes.substr(at, n) << std::flush;
    at += n;
    follower.grew(at);
  }
  ASSERT_TRUE(follower.finish(bytes.size()));
  EXPECT_EQ(follower.digest()->hexDigest(), rt::Sha256::hexOf(bytesOf(bytes)));
}

TEST(DownloadFollowerTest, AFileShorterThanReportedFails) {
  testsupport::TempDir dir;
  dir.put("file.part", std::string(5000, 'x'));
  rt::DownloadFollower follower(dir / "file.part", 0, std::make_unique<rt::Sha256>());
  EXPECT_FALSE(follower.finish(6000));
}

TEST(DownloadFollowerTest, WithoutADigestAMissingFileIsNoFailure) {
  testsupport::TempDir dir;
  // With no digest to feed, the follower does not need the file.
  rt::DownloadFollower follower(dir / "missing.part", 0, nullptr);
  follower.grew(100);
  EXPECT_TRUE(follower.finish(100));
  EXPECT_EQ(follower.digest(), nullptr);
}

}  // namespace
