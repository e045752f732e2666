// The loaders' shared protocol, seen through the byte and text kinds: callbacks, counters,
// the error path with its doubled notice, and loads started from a callback.
#include <gtest/gtest.h>

#include "LoaderFixture.h"
#include "rt/core/ByteArray.h"
#include "rt/net/FaultServer.h"
#include "rt/net/IOErrorEvent.h"
#include "vfw/net/VeByteLoader.h"

namespace {

using vfw::net::VeByteLoader;
using vfw::net::VeStringLoader;
using vfw::net::base::VeLoader;

class VeLoaderTest : public LoaderFixture {
 protected:
  // The 300000 bytes of big.txt are the figure the progress and size checks expect. The base call
  // comes first because it creates the server.
  static void SetUpTestSuite() {
    LoaderFixture::SetUpTestSuite();
    std::string big(300000, 'x');
    for (size_t i = 0; i < big.size(); i += 7) big[i] = 'y';
    nginx->put("big.txt", big);
    nginx->put("small.txt", "small");
  }
  // Both kinds that fetch through a request.
  std::vector<rt::Ref<VeLoader>> kinds() {
    // Makes fresh loaders on every call, so a loop inside a loop does not carry callbacks or data
    // over from the previous source.
    return {rt::make<VeByteLoader>(), rt::make<VeStringLoader>()};
  }
  // The byte loader hands over a ByteArray and the text loader a string value; this brings both to
  // a string so that one check serves the two kinds.
  static std::string text(const rt::Value& data) {
    if (auto bytes = data.as<rt::ByteArray>()) return bytes->toString();
    return data.toString();
  }
};

TEST_F(VeLoaderTest, CompletionHandsOverTheDataAfterProgressAndClearsTheCallbacks) {
  for (const auto& loader : kinds()) {
    bool done = false;
    std::vector<int32_t> seen;
    loader->load(
        nginx->url("/big.txt"), [&] { done = true; },
        [&] { seen.push_back(loader->bytesLoaded()); });
    waitFor([&] { return done; });
    ASSERT_FALSE(seen.empty());
    // The last progress call must already report the whole body, so a progress display reaches its
    // end before completion is announced.
    EXPECT_EQ(seen.back(), 300000);
    EXPECT_EQ(loader->bytesTotal(), 300000);
    EXPECT_EQ(text(loader->getData()).size(), 300000u);
    EXPECT_EQ(loader->src(), nginx->url("/big.txt"));
    // All three callbacks are dropped after completion, including the error one that was never
    // set. This releases whatever the callbacks captured.
    EXPECT_FALSE(loader->onComplete() || loader->onProgress() || loader->onError());
  }
}

TEST_F(VeLoaderTest, WithoutACompletionCallbackTheLoaderKeepsItsCallbacksAndListeners) {
  auto loader = rt::make<VeStringLoader>();
  int progress = 0;
  loader->load(nginx->url("/small.txt"), nullptr, [&] { ++progress; });
  // With no completion callback there is nothing to signal the end, so the wait watches the
  // request itself.
  waitFor([&] { return !loader->urlLoader->loading(); });
  EXPECT_EQ(loader->getData().toString(), "small");
  EXPECT_TRUE(loader->onProgress());
  EXPECT_TRUE(loader->urlLoader->hasEventListener("complete"));
  // Here the clean-up is left to the caller: the listeners stay attached after the data has
  // arrived until removeHandler() is called.
  loader->removeHandler();
  EXPECT_FALSE(loader->urlLoader->hasEventListener("complete"));
}

TEST_F(VeLoaderTest, AFailureTracesOnceAndHandsOnTheNoticeWithTheDoubledText) {
  FaultServer shortBody(runtime, FaultServer::Fault::ShortBody);
  // With a file in it the package folder exists, so absent.txt fails as a missing file and not
  // because the folder is missing.
  dir.put("app/present.txt", "here");
  // Remote 404, a truncated body, a missing package file, a path leaving the package.
  for (const std::string& src : {nginx->url("/missing.txt"), shortBody.url("/file"),
                                 std::string("absent.txt"), std::string("../outside.txt")}) {
    for (const auto& loader : kinds()) {
      traces.clear();
      rt::Ref<rt::IOErrorEvent> notice;
      bool completed = false;
      loader->load(
          src, [&] { completed = true; }, nullptr,
          [&](rt::IOErrorEvent& e) { notice = rt::ref(&e); });
      waitFor([&] { return notice != nullptr; });
      ASSERT_EQ(traces.lines().size(), 1u) << src;
      const std::string line = traces.lines()[0];
      const std::string prefix = "加载" + src + "出错!:";
      ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
      // The platform's wording differs by failure, so it is cut out of the trace line and used to
      // build the expected notice. A trace of prefix + P must give the notice P + "|" + prefix +
      // P.
      const std::string platform = line.substr(prefix.size());
      EXPECT_FALSE(platform.empty());
      EXPECT_EQ(notice->text(), platform + "|" + prefix + platform);
      EXPECT_FALSE(completed);
      EXPECT_FALSE(loader->onComplete() || loader->onError());
    }
  }
}

TEST_F(VeLoaderTest, AFailureWithoutAnErrorCallbackStillTracesAndClears) {
  auto loader = rt::make<VeByteLoader>();
  loader->load(
      nginx->url("/missing.txt"), [] {}, [] {});
  // Nothing is called on failure here, so the completion callback becoming empty is the sign that
  // the error path has finished.
  waitFor([&] { return !loader->onComplete(); });
  EXPECT_EQ(traces.lines().size(), 1u);
  EXPECT_FALSE(loader->urlLoader->hasEventListener("ioError"));
}

// The loader has to clear its callbacks before it calls one of them. Clearing afterwards would
// wipe those the callback has just set for the next load, and the chain missing, small, big would
// stop halfway.
TEST_F(VeLoaderTest, ACallbackThatStartsTheNextLoadKeepsThatLoadsCallbacks) {
  for (const auto& loader : kinds()) {
    std::string second;
    bool retried = false;
    loader->load(nginx->url("/missing.txt"), nullptr, nullptr, [&] {
      retried = true;
      loader->load(nginx->url("/small.txt"), [&] {
        // The data is read before the next load() because the same loader is about to be used for
        // another file.
        second = text(loader->getData());
        loader->load(nginx->url("/big.txt"), [&] { second += "+big"; });
      });
    });
    waitFor([&] { return second == "small+big"; });
    EXPECT_TRUE(retried);
    EXPECT_FALSE(loader->onComplete());
  }
}

TEST_F(VeLoaderTest, LocalPackageAndStoragePathsLoadAsRemoteOnesDo) {
  dir.put("app/data/a.bin", "package bytes");
  dir.put("storage/b.txt", "stored text");
  auto bytes = rt::make<VeByteLoader>();
  auto texts = rt::make<VeStringLoader>();
  int done = 0;
  bytes->load("data/a.bin", [&] { ++done; });
  // The prefix selects the storage folder, so this reads storage/b.txt, while the bare relative
  // path above is looked up in the package folder.
  texts->load("app-storage:/b.txt", [&] { ++done; });
  EXPECT_EQ(done, 0);  // answers come on a later turn
  waitFor([&] { return done == 2; });
  EXPECT_EQ(text(bytes->getData()), "package bytes");
  EXPECT_EQ(texts->getData().toString(), "stored text");
}

TEST_F(VeLoaderTest, StopLoadEndsTheRequestSilentlyAndUnloadDoesNothing) {
  for (const auto& loader : kinds()) {
    bool called = false;
    loader->load(
        nginx->url("/big.txt"), [&] { called = true; }, nullptr, [&] { called = true; });
    // Called while the request is still open, where it must neither end the load nor throw.
    loader->unload();
    loader->stopLoad();
    loader->stopLoad();  // closing what is not open is ignored
    // A later load of the same file finishing first shows that the stopped one stays silent.
    auto witness = rt::make<VeByteLoader>();
    bool witnessed = false;
    witness->load(nginx->url("/big.txt"), [&] { witnessed = true; });
    waitFor([&] { return witnessed; });
    // Gives a late event of the stopped request time to show up before the flag is checked.
    runtime.advance(100);
    EXPECT_FALSE(called);
    EXPECT_TRUE(loader->onComplete());  // stopping does not clear the callbacks
  }
}

}  // namespace
