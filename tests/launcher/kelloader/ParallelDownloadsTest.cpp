// Content files downloaded several at once: the pass shows the forms, writes the trace lines and
// records, and ends in the question of a pass that fetches one file after another.
#include <gtest/gtest.h>

#include <set>

#include "FlowFixture.h"

namespace launchertest {
namespace {

using ParallelDownloads = FlowFixture;

bool isProgress(const Form& f) {
  return f.title == "更新中" && f.content.find("<br/>") != std::string::npos;
}

// The forms with each file's progress reduced to its last report (a file that arrives while an
// earlier one is shown reports only its last).
std::vector<Form> lastProgressOnly(const std::vector<Form>& forms) {
  std::vector<Form> out;
  for (size_t i = 0; i < forms.size(); ++i)
    if (!(isProgress(forms[i]) && i + 1 < forms.size() && isProgress(forms[i + 1]) &&
          forms[i + 1].content.substr(0, forms[i + 1].content.find("<br/>")) ==
              forms[i].content.substr(0, forms[i].content.find("<br/>"))))
      out.push_back(forms[i]);
  return out;
}

TEST_F(ParallelDownloads, APassReproducesTheFormsTracesAndRecordsOfAOneByOnePass) {
  for (int i = 0; i < 10; ++i)
    content.put("data/f" + std::to_string(i) + ".bin",
                std::string(1000 + (9 - i) * 37000, static_cast<char>('a' + i)));
  content.put("data/big.bin", std::string(1100000, 'b'));
  content.put("data/secret.txt", "secret");
  content.put("data/cfg.json", "{}");
  content.put("publish.json", R"({"files":{"data/secret.txt":{"crypto":true},
                                  "data/cfg.json":{"name":"cfgKey","type":"config"}}})");
  publish(2);

  struct Pass {
    std::vector<Form> forms;
    std::vector<std::string> fileLines;
    std::string records;
    std::set<std::string> connections;
  };
  auto pass = [&](int parallel) {
    stopFlow();
    fs::remove_all(storageDir());
    fs::create_directories(storageDir());
    forms.clear();
    traceLines.clear();
    const size_t before = requests().size();
    kelloader::KELLoaderStarter::parallelDownloads = parallel;
    start({"yes"});
    EXPECT_TRUE(runToEnd());
    EXPECT_TRUE(mainRunning());
    Pass p{lastProgressOnly(forms), {}, storageText("updateFiles.kel"), {}};
    for (const std::string& line : traceLines.lines())
      for (const char* head : {"【准备更新】", "【下载】", "【下载完毕】", "【标记】"})
        if (line.starts_with(head)) p.fileLines.push_back(line);
    // The connection of each content request, from nginx's log.
    std::istringstream log(nginx.accessLog());
    size_t n = 0;
    for (std::string conn, status, uri; log >> conn >> status >> uri; ++n)
      if (n >= before && !uri.starts_with("/updateserver/android/versionList.json"))
        p.connections.insert(conn);
    EXPECT_EQ(storedVersion(), 2);
    return p;
  };
  const Pass oneByOne = pass(1), parallel = pass(4);
  EXPECT_EQ(parallel.forms, oneByOne.forms);
  EXPECT_EQ(parallel.fileLines, oneByOne.fileLines);
  EXPECT_EQ(parallel.fileLines.size(), 13u * 4);
  EXPECT_EQ(parallel.records, oneByOne.records);
  EXPECT_EQ(oneByOne.connections.size(), 1u);
  EXPECT_GT(parallel.connections.size(), 1u);
  EXPECT_EQ(storageText("data/big.bin"), std::string(1100000, 'b'));
  EXPECT_EQ(storageText(hashedName("data/secret.txt")), "secret");
}

// A file that fails stops the files after it; the files before it finish and are kept and
// recorded (the large one at once), and the pass ends in the update-failed question of that file.
TEST_F(ParallelDownloads, AFailureStopsTheFilesAfterItWhileThoseBeforeItFinish) {
  content.put("data/a.txt", "a");
  content.put("data/b.bin", std::string(1100000, 'b'));
  content.put("data/c.txt", "c");
  for (const char* later : {"data/d.txt", "data/e.txt", "data/f.txt"}) content.put(later, later);
  publish(2);
  fs::remove(serverDir() / "data/c.txt");
  kelloader::KELLoaderStarter::parallelDownloads = 4;
  start({"yes", "no"});
  ASSERT_TRUE(runToEnd());
  EXPECT_TRUE(runtime.quitting());
  ASSERT_EQ(questions().size(), 2u);
  EXPECT_EQ(questions()[1], (Form{"错误", "无法完成更新，请重新进入游戏。[1:ioError]", true}));
  EXPECT_TRUE(showed("正在更新文件：3/6"));
  EXPECT_FALSE(showed("正在更新文件：4/6"));
  EXPECT_EQ(storageText("data/a.txt"), "a");
  EXPECT_EQ(storageText("data/b.bin").size(), 1100000u);
  EXPECT_EQ(
      rt::encodeJson(rt::Value(records())),
      R"({"data/a.txt":{"src":"data/a.txt","ver":2},"data/b.bin":{"src":"data/b.bin","ver":2}})");
  for (const char* later : {"data/c.txt", "data/d.txt", "data/e.txt", "data/f.txt"})
    EXPECT_FALSE(inStorage(later)) << later;
  EXPECT_TRUE(!fs::exists(storageDir() / ".kel-downloads") ||
              fs::is_empty(storageDir() / ".kel-downloads"));
  EXPECT_FALSE(inStorage("version.json"));
}

// The pass raises the connection limit for its own downloads only: the main module's requests to
// the same host afterwards take one connection again, one after another.
TEST_F(ParallelDownloads, RequestsAfterThePassShareOneConnectionAgain) {
  for (int i = 0; i < 4; ++i)
    content.put("data/f" + std::to_string(i) + ".bin", std::string(300000, 'x'));
  publish(2);
  kelloader::KELLoaderStarter::parallelDownloads = 4;
  start({"yes"});
  ASSERT_TRUE(runToEnd());
  ASSERT_TRUE(mainRunning());
  ASSERT_TRUE(runUntil([this] { return traceLines.contains("[KELMain] resources loaded"); }));

  const size_t before = requests().size();
  std::vector<rt::Ref<rt::URLLoader>> loaders;
  int done = 0;
  for (int i = 0; i < 4; ++i) {
    auto loader = loaders.emplace_back(rt::make<rt::URLLoader>());
    loader->addEventListener(rt::Event::COMPLETE, rt::Fn([&done](rt::Event&) { ++done; }));
    loader->load(rt::make<rt::URLRequest>(
        nginx.url("/updateserver/android/data/f" + std::to_string(i) + ".bin")));
  }
  ASSERT_TRUE(runUntil([&done] { return done == 4; }));
  std::set<std::string> connections;
  std::istringstream log(nginx.accessLog());
  size_t n = 0;
  for (std::string conn, status, uri; log >> conn >> status >> uri; ++n)
    if (n >= before) connections.insert(conn);
  EXPECT_EQ(n - before, 4u);
  EXPECT_EQ(connections.size(), 1u);
}

}  // namespace
}  // namespace launchertest
