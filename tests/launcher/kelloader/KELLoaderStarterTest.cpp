// The update flow in this process on the virtual clock: the artwork, the background picture and
// the main module come through the runtime's loaders, the version list and the content through
// URL loaders from nginx, and each failure ends in its question.
#include "kelloader/KELLoaderStarter.h"

#include <gtest/gtest.h>

#include "FlowFixture.h"
#include "rt/display/Bitmap.h"
#include "rt/net/FaultServer.h"

namespace launchertest {
namespace {

using UpdateFlowInProcess = FlowFixture;

const std::vector<Form> kStraightToMain = {
    {"", "检测更新中...", false}, {"", "检测本地版本...", false}, {"", "检测本地文件...", false},
    {"", "检测新版本...", false}, {"", "载入中..", false},        {"", "载入中...", false}};

std::string tampered(std::string bytes) {
  bytes[bytes.size() / 2] ^= 0x5A;
  return bytes;
}

TEST_F(UpdateFlowInProcess, NothingNewerPutsTheMainModuleInPlaceOfTheScreen) {
  content.put("data/a.txt", "a");
  publish(1);
  start();
  ASSERT_TRUE(runToEnd());
  ASSERT_TRUE(mainRunning());
  EXPECT_EQ(forms, kStraightToMain);
  auto starter = kelloader::KELLoaderStarter::getIns();
  // The artwork and the main module are modules that the runtime's loaders loaded.
  ASSERT_TRUE(starter->uiLoader && starter->uiLoader->contentLoaderInfo().module());
  EXPECT_EQ(starter->mainLoader->contentLoaderInfo().contentType(), "application/x-kel-module");
  rt::DisplayObject* root = starter->mainLoader->content();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), entry.get());
  EXPECT_EQ(entry->numChildren(), 1);
  EXPECT_EQ(starter->ui, nullptr);
  EXPECT_EQ(starter->bg, nullptr);
  // The main module builds its scene once its resources are loaded.
  EXPECT_TRUE(runUntil([this] { return traceLines.contains("KELMain running"); }));
  EXPECT_TRUE(contentRequests().empty());
}

// The background picture is loaded as a picture beneath the screen while the question waits, and
// goes with the screen; the pass stores, records and advances the version.
TEST_F(UpdateFlowInProcess, ADownloadPassStoresAndRecordsEachFileBehindTheBackground) {
  content.put("data/one.bin", std::string(300000, '1'));
  content.put("data/two.txt", "two");
  content.put("data/secret.txt", "secret");
  content.put("publish.json", R"({"files":{"data/secret.txt":{"crypto":true}}})");
  publish(2);
  start({"yes"});
  auto starter = kelloader::KELLoaderStarter::getIns();
  ASSERT_TRUE(runUntil([&] { return starter->bg && starter->bg->content(); }));
  EXPECT_NE(dynamic_cast<rt::Bitmap*>(starter->bg->content()), nullptr);
  EXPECT_EQ(entry->getChildIndex(*starter->bg), 0);
  ASSERT_TRUE(runToEnd());
  ASSERT_TRUE(mainRunning()) << (forms.empty() ? "" : forms.back().content);
  EXPECT_EQ(starter->bg, nullptr);
  EXPECT_EQ(entry->numChildren(), 1);

  ASSERT_EQ(questions().size(), 1u);
  EXPECT_EQ(questions()[0].title, "检测到新的内容");
  EXPECT_TRUE(showed("正在更新文件：1/3"));
  EXPECT_TRUE(
      showed("正在更新文件：1/3<br/><b><font color='#006600' size='34' >100%</font></b><br/><font "
             "color='#006600' size='18' >293KB/293KB</font>"));
  EXPECT_TRUE(showed("正在更新文件：3/3"));
  EXPECT_EQ(storageText("data/one.bin"), std::string(300000, '1'));
  EXPECT_EQ(storageText(hashedName("data/secret.txt")), "secret");
  EXPECT_EQ(storageText("data/two.txt"), "two");
  EXPECT_EQ(storedVersion(), 2);
  EXPECT_EQ(records()->keys().size(), 3u);
}

// A version list that never comes fails after the request's timeout on the runtime's clock, with
// the network question; its no exits.
TEST_F(UpdateFlowInProcess, AServerThatNeverAnswersAsksAboutTheNetworkAfterTheTimeout) {
  FaultServer silent(runtime, FaultServer::Fault::Silent);
  kelloader::KELLoader_meizu::serverAddress = silent.url("/");
  start({"no"});
  ASSERT_TRUE(runUntil([&] { return silent.requests() == 1; }));
  runtime.advance(rt::URLRequest::DEFAULT_TIMEOUT_MS - 100);
  runtime.runOnce(0);
  EXPECT_TRUE(questions().empty());
  ASSERT_TRUE(runUntil([&] { return !questions().empty(); }));
  EXPECT_EQ(questions()[0], (Form{"网络错误", "链接不到网络，请打开网络后重试。", true}));
  ASSERT_TRUE(runToEnd());
  EXPECT_TRUE(runtime.quitting());
  EXPECT_FALSE(mainRunning());
}

// A file missing on the server ends the pass with the update-failed question; the file before it
// stays, the version does not move.
TEST_F(UpdateFlowInProcess, AMissingContentFileEndsThePassWithTheFailureQuestion) {
  content.put("data/a.txt", "a");
  content.put("data/b.txt", "b");
  publish(2);
  fs::remove(serverDir() / "data/b.txt");
  start({"yes", "no"});
  ASSERT_TRUE(runToEnd());
  EXPECT_TRUE(runtime.quitting());
  ASSERT_EQ(questions().size(), 2u);
  EXPECT_EQ(questions()[1], (Form{"错误", "无法完成更新，请重新进入游戏。[1:ioError]", true}));
  EXPECT_EQ(storageText("data/a.txt"), "a");
  EXPECT_FALSE(inStorage("data/b.txt"));
  EXPECT_FALSE(inStorage("version.json"));
}

// A stored main module that does not verify fails its module load: the retry question counts the
// failures and its yes loads the same bytes again.
TEST_F(UpdateFlowInProcess, AMainModuleThatFailsItsCheckAsksToRetry) {
  putStorage("KELMain.app", tampered(readFile(packageDir() / "KELMain.app")));
  content.put("data/a.txt", "a");
  publish(1);
  start({"yes", "no"});
  ASSERT_TRUE(runToEnd());
  EXPECT_FALSE(mainRunning());
  const auto q = questions();
  ASSERT_EQ(q.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(q[i].title, "提示");
    EXPECT_TRUE(
        q[i].content.starts_with("载入异常，请检查网络并重试。(" + std::to_string(i + 1) + ")["))
        << q[i].content;
  }
  EXPECT_EQ(std::count(forms.begin(), forms.end(), Form{"", "载入中..", false}), 1);
}

}  // namespace
}  // namespace launchertest
