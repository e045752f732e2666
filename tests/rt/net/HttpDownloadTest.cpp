// Downloads to a file: the body goes to its file as it arrives, within the target's limit, and a
// transfer that stalls fails like a timeout on the runtime's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BigBody.h"
#include "FaultServer.h"
#include "LoadRecord.h"
#include "rt/codec/Sha256.h"
#include "rt/loop/Runtime.h"
#include "rt/net/URLLoader.h"
#include "rt/net/URLRequest.h"
#include "support/NginxServer.h"
#include "support/TempDir.h"

namespace {

using rt::IOErrorEvent;
namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  return (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
}

class HttpDownloadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    nginx = new testsupport::NginxServer();
    nginx->put("big.bin", bigBody());
  }
  static void TearDownTestSuite() {
    delete nginx;
    nginx = nullptr;
  }

  rt::DownloadTarget target(uint64_t maxBytes = 0) const {
    rt::DownloadTarget t;
    t.file = dir / "download.part";
    t.maxBytes = maxBytes;
    return t;
  }
  // Downloads `url` and waits (in real time, bounded) for its final event.
  LoadRecord download(rt::URLLoader& loader, const std::string& url, rt::DownloadTarget t) {
    LoadRecord record(loader);
    loader.download(rt::make<rt::URLRequest>(url), std::move(t));
    EXPECT_TRUE(runtime.runUntil([&] { return record.done; })) << url;
    return record;
  }

  static testsupport::NginxServer* nginx;
  rt::Runtime runtime;
  testsupport::TempDir dir;
};

testsupport::NginxServer* HttpDownloadTest::nginx = nullptr;

TEST_F(HttpDownloadTest, TheBodyGoesToTheFileWithProgressAndAValidator) {
  auto loader = rt::make<rt::URLLoader>();
  LoadRecord r = download(*loader, nginx->url("/big.bin"), target());
  ASSERT_EQ(r.errorID, 0) << r.errorText;
  EXPECT_EQ(r.events, (std::vector<std::string>{"open", "httpStatus", "progress", "complete"}));
  const std::string expected = readAll(nginx->root() / "big.bin");
  EXPECT_TRUE(readAll(dir / "download.part") == expected);
  EXPECT_TRUE(loader->data().isUndefined());
  EXPECT_EQ(loader->bytesTotal(), expected.size());
  EXPECT_TRUE(std::is_sorted(r.progress.begin(), r.progress.end()));
  EXPECT_EQ(r.progress.back(), expected.size());
  EXPECT_FALSE(loader->validator().empty());  // nginx sends an ETag
}

TEST_F(HttpDownloadTest, AFailedStatusLeavesNoFile) {
  auto loader = rt::make<rt::URLLoader>();
  LoadRecord r = download(*loader, nginx->url("/missing.bin"), target());
  EXPECT_EQ(r.errorID, IOErrorEvent::HTTP_STATUS);
  EXPECT_FALSE(fs::exists(dir / "download.part"));
}

// A body over the limit fails, whether its length is announced (nginx: refused before a byte is
// written) or not (our server: stopped once the limit is passed).
TEST_F(HttpDownloadTest, ABodyLargerThanTheLimitFails) {
  FaultServer unannounced(runtime, FaultServer::Fault::Unannounced);
  struct Case {
    std::string url;
    uint64_t limit;
    int errorID;
  } cases[] = {
      {nginx->url("/big.bin"), BIG_BODY_SIZE - 1, IOErrorEvent::TOO_LARGE},
      {nginx->url("/big.bin"), BIG_BODY_SIZE, 0},
      {unannounced.url("/file"), 999, IOErrorEvent::TOO_LARGE},
      {unannounced.url("/file"), 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url + " limit " + std::to_string(c.limit));
    auto loader = rt::make<rt::URLLoader>();
    LoadRecord r = download(*loader, c.url, target(c.limit));
    EXPECT_EQ(r.errorID, c.errorID) << r.errorText;
    EXPECT_LE(fs::exists(dir / "download.part") ? fs::file_size(dir / "download.part") : 0,
              c.limit);
  }
}

// A server that answers and then sends one byte a second: fewer than a few bytes a second over the
// request's timeout fail the transfer as timed out, as silence does.
TEST_F(HttpDownloadTest, ADrippingServerTimesOut) {
  FaultServer drip(runtime, FaultServer::Fault::Drip);
  auto loader = rt::make<rt::URLLoader>();
  LoadRecord r(*loader);
  auto request = rt::make<rt::URLRequest>(drip.url("/slow"));
  request->timeoutMs = 5000;
  loader->download(request, target());
  ASSERT_TRUE(runtime.runUntil([&] { return drip.requests() == 1 && !r.events.empty(); }));
  int64_t elapsed = 0;
  while (!r.done && elapsed < 20000) {
    drip.drip();
    const size_t arrived = r.progress.size();
    ASSERT_TRUE(runtime.runUntil([&] { return r.progress.size() > arrived; }));
    runtime.advance(1000);
    elapsed += 1000;
  }
  EXPECT_EQ(r.errorID, IOErrorEvent::TIMEOUT) << r.errorText;
  // The first span has the headers; the second, with its five bytes, is the stall.
  EXPECT_EQ(elapsed, 10000);
}

TEST_F(HttpDownloadTest, AServerFastEnoughNeverTimesOut) {
  FaultServer drip(runtime, FaultServer::Fault::Drip);
  auto loader = rt::make<rt::URLLoader>();
  LoadRecord r(*loader);
  auto request = rt::make<rt::URLRequest>(drip.url("/steady"));
  request->timeoutMs = 5000;
  loader->download(request, target());
  ASSERT_TRUE(runtime.runUntil([&] { return drip.requests() == 1 && !r.events.empty(); }));
  for (int second = 0; second < 40 && !r.done; ++second) {
    drip.drip(25);
    ASSERT_TRUE(runtime.runUntil([&] { return r.done || r.progress.size() > size_t(second); }));
    runtime.advance(1000);
  }
  EXPECT_EQ(r.errorID, 0) << r.errorText;
  EXPECT_EQ(readAll(dir / "download.part"), std::string(1000, 'd'));
}

// A large body's SHA-256 is taken on the follower's thread, also for a resumed download whose kept
// bytes are read back there: a match completes, a difference fails, whole or resumed.
TEST_F(HttpDownloadTest, ALargeBodyIsCheckedAgainstItsSha256WholeOrResumed) {
  const size_t size = 20 << 20, kept = 10 << 20;
  std::string large(size, '\0');
  for (size_t i = 0; i < size; ++i) large[i] = static_cast<char>(i * 13 + i / 65536);
  nginx->put("large.bin", large);
  const std::string digest =
      rt::Sha256::hexOf(std::span(reinterpret_cast<const uint8_t*>(large.data()), large.size()));
  std::string validator;
  {
    auto loader = rt::make<rt::URLLoader>();
    LoadRecord r = download(*loader, nginx->url("/large.bin"), target());
    ASSERT_EQ(r.errorID, 0) << r.errorText;
    validator = loader->validator();
  }
  struct Case {
    const char* name;
    uint64_t resumeFrom;
    std::string sha256;
    int errorID;
  } cases[] = {
      {"whole", 0, digest, 0},
      {"whole, other digest", 0, std::string(64, '0'), IOErrorEvent::INTEGRITY},
      {"resumed", kept, digest, 0},
      {"resumed, other digest", kept, std::string(64, '0'), IOErrorEvent::INTEGRITY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "download.part", std::ios::binary | std::ios::trunc)
        << large.substr(0, c.resumeFrom);
    rt::DownloadTarget t = target();
    t.sha256 = c.sha256;
    t.resumeFrom = c.resumeFrom;
    t.validator = c.resumeFrom ? validator : "";
    auto loader = rt::make<rt::URLLoader>();
    LoadRecord r = download(*loader, nginx->url("/large.bin"), t);
    EXPECT_EQ(r.errorID, c.errorID) << r.errorText;
    EXPECT_EQ(r.status, c.resumeFrom ? 206 : 200);
    EXPECT_TRUE(readAll(dir / "download.part") == large);
  }
}

}  // namespace
