/*
 * Loads local files through URLLoader and checks that they report through its usual events,
 * without an httpStatus. The fixture builds a small application and storage tree in a temporary
 * directory and points rt::File at it. Tests turn the loop by hand with advance(0), since a load
 * reports nothing before load() has returned. The cases cover what each kind of URL reaches, which
 * paths are refused, and what keeps a loader alive while its read waits.
 */
#include <gtest/gtest.h>

#include "LoadRecord.h"
#include "rt/core/ByteArray.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "rt/net/URLLoader.h"
#include "rt/net/URLRequest.h"
#include "support/TempDir.h"

namespace {

using rt::IOErrorEvent;

class LocalLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp.put("app/data/a.txt", "packaged");
    // EF BB BF is the UTF-8 byte order mark; the loaded text is expected without it.
    tmp.put("app/bom.txt", "\xEF\xBB\xBFtext");
    tmp.put("storage/s dir/s.txt", "stored");
    tmp.put("secret.txt", "outside");
    rt::File::setApplicationDirectoryPath(tmp / "app");
    rt::File::setStorageDirectoryPath(tmp / "storage");
  }

  testsupport::TempDir tmp;
  rt::Runtime runtime;
};

TEST_F(LocalLoadTest, LocalUrlsAnswerThroughTheSameEvents) {
  const std::string secret = (tmp / "secret.txt").string();
  struct Case {
    std::string url;
    std::string content;  // expected data when errorID is 0
    int errorID;
  } cases[] = {
      {"data/a.txt", "packaged", 0},
      {"app:/data/a.txt", "packaged", 0},
      {"app-storage:/s%20dir/s.txt?ran=5", "stored", 0},
      {"file://" + secret, "outside", 0},
      {"bom.txt", "text", 0},
      {"missing.txt", "", IOErrorEvent::NOT_FOUND},
      {"data", "", IOErrorEvent::READ},
      {"data/../../secret.txt", "", IOErrorEvent::PATH_REFUSED},
      {"app-storage:/../secret.txt", "", IOErrorEvent::PATH_REFUSED},
      {"app-storage:/s%20dir/%2e%2e/%2E%2E/secret.txt", "", IOErrorEvent::PATH_REFUSED},
      {"file://" + (tmp / "app/../secret.txt").string(), "", IOErrorEvent::PATH_REFUSED},
      {secret, "", IOErrorEvent::PATH_REFUSED},
      {"app:/", "", IOErrorEvent::PATH_REFUSED},
      {"ftp://host/x", "", IOErrorEvent::UNSUPPORTED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto loader = rt::make<rt::URLLoader>();
    LoadRecord r(*loader);
    loader->load(rt::make<rt::URLRequest>(c.url));
    EXPECT_TRUE(r.events.empty());  // never answered from inside load()
    runtime.advance(0);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.errorID, c.errorID) << r.errorText;
    if (c.errorID == 0) {
      EXPECT_EQ(r.events, (std::vector<std::string>{"open", "progress", "complete"}));
      EXPECT_EQ(loader->data().toString(), c.content);
    } else {
      EXPECT_EQ(r.events, std::vector<std::string>{"ioError"});
    }
  }
}

TEST_F(LocalLoadTest, BinaryDataAndClose) {
  auto loader = rt::make<rt::URLLoader>();
  loader->setDataFormat(rt::URLLoader::DataFormat::Binary);
  LoadRecord r(*loader);
  loader->load(rt::make<rt::URLRequest>("app:/data/a.txt"));
  loader->close();
  runtime.advance(0);
  EXPECT_TRUE(r.events.empty());

  loader->load(rt::make<rt::URLRequest>("app:/data/a.txt"));
  runtime.advance(0);
  auto bytes = loader->data().as<rt::ByteArray>();
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->toString(), "packaged");
  // "packaged" is 8 bytes; a single entry shows that the closed load added none of its own.
  EXPECT_EQ(r.progress, std::vector<uint64_t>{8});
  EXPECT_EQ(loader->bytesTotal(), 8u);
}

// A local read holds its loader until it answers, so a loader nobody holds still answers; a
// loop that ends before the read runs frees the loader with it.
TEST_F(LocalLoadTest, AReadHoldsItsLoaderUntilItAnswersOrItsLoopEnds) {
  auto loader = rt::make<rt::URLLoader>();
  LoadRecord r(*loader);
  loader->load(rt::make<rt::URLRequest>("app:/data/a.txt"));
  rt::Weak<rt::URLLoader> answering = loader;
  loader = nullptr;
  // A weak handle holds nothing, so only the waiting read can be keeping the loader alive.
  ASSERT_TRUE(answering.lock());
  runtime.advance(0);
  EXPECT_EQ(r.events.back(), "complete");
  EXPECT_FALSE(answering.lock());

  rt::Weak<rt::URLLoader> unanswered;
  {
    // This loop is never run. It is declared before the loader's handle and so destroyed after it,
    // which leaves the queued read as the last holder in between.
    rt::Runtime ending;
    auto reading = rt::make<rt::URLLoader>();
    reading->load(rt::make<rt::URLRequest>("app:/data/a.txt"));
    EXPECT_TRUE(reading->loading());
    unanswered = reading;
  }
  EXPECT_FALSE(unanswered.lock());
}

}  // namespace
