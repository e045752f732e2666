// The launcher's update flow end to end: the headless launcher against nginx serving a folder made
// by the publisher, walking the states from the check to the running main module.
#include <gtest/gtest.h>

#include <regex>

#include "launcher/LauncherFixture.h"

namespace launchertest {
namespace {

const Form kComparing{"", "检测新版本...", false};
const Form kReading{"", "载入中..", false};
const Form kLoading{"", "载入中...", false};

std::vector<Form> straightToMain() {
  std::vector<Form> forms = kCheckingForms;
  forms.insert(forms.end(), {kComparing, kReading, kLoading});
  return forms;
}

using UpdateFlow = LauncherFixture;

TEST_F(UpdateFlow, NothingNewerGoesStraightToTheMainModuleWithoutAQuestion) {
  content.put("data/a.txt", "a");
  publish(1);
  RunResult r = launch("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.forms, straightToMain());
  EXPECT_TRUE(r.hasLine("MAIN running"));
  EXPECT_TRUE(r.hasLine("END main-running"));
  EXPECT_TRUE(contentRequests().empty());
  EXPECT_FALSE(inStorage("version.json"));
  EXPECT_NE(trace().find("currentVersion: 1\n"), std::string::npos);
}

// On a phone the flow logs the screen's real resolution, not the stage's authored size.
TEST_F(UpdateFlow, ThePhoneBranchLogsTheRealScreenResolution) {
  content.put("data/a.txt", "a");
  publish(1);
  RunResult r = launch("", {"--phone", "--screen-width", "1080", "--screen-height", "2340"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(trace().starts_with("1080 2340\n")) << trace().substr(0, 200);
}

TEST_F(UpdateFlow, AStorageVersionBelowThePackageDropsBothStateFilesButKeepsContent) {
  putStorage("version.json", R"({"version":0.5})");
  putStorage("updateFiles.kel", R"({"files":{"data/old.txt":{"src":"data/old.txt","ver":0.5}}})");
  putStorage("data/old.txt", "old");
  content.put("data/a.txt", "a");
  publish(1);
  RunResult r = launch("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.forms, straightToMain());
  EXPECT_FALSE(inStorage("version.json"));
  EXPECT_FALSE(inStorage("updateFiles.kel"));
  EXPECT_EQ(storageText("data/old.txt"), "old");
  const std::string log = trace();
  EXPECT_NE(log.find("delete updateFiles.kel\ndelete versionfile\ncurrentVersion: 1\n"),
            std::string::npos)
      << log;
}

TEST_F(UpdateFlow, AStorageVersionAboveThePackageIsKeptAndUsed) {
  putStorage("version.json", R"({"version":3})");
  content.put("data/a.txt", "a");
  publish(2);
  auto l = list();
  l->set("ver", 3);
  setList(rt::Value(l));
  RunResult r = launch("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.forms, straightToMain());
  EXPECT_EQ(storedVersion(), 3);
  EXPECT_NE(trace().find("currentVersion: 3\n"), std::string::npos);
  EXPECT_TRUE(contentRequests().empty());
}

// Three files of 1048576 bytes in all (shown as 1024KB): a plain one, a protected one and one
// recorded under its own name as a configuration file.
TEST_F(UpdateFlow, ADownloadPassStoresRecordsAndAdvancesTheVersion) {
  const std::string plain(1048576 - 300, 'p'), secret(100, 's'), config(200, 'c');
  content.put("data/plain.bin", plain);
  content.put("data/secret.txt", secret);
  content.put("data/cfg.json", config);
  content.put("publish.json", R"({"files":{"data/secret.txt":{"crypto":true},
                                  "data/cfg.json":{"name":"cfgKey","type":"config"}}})");
  publish(2);
  RunResult r = launch("yes");
  ASSERT_EQ(r.exitCode, 0) << trace();

  ASSERT_EQ(r.questions().size(), 1u);
  EXPECT_EQ(r.questions()[0],
            (Form{"检测到新的内容",
                  "本次更新包<font color='#aa6633' size='18' >(v1→v2)</font>大小：<font "
                  "color='#aa6633'>1024KB</font><br/><br/>是否立即更新？",
                  true}));
  EXPECT_TRUE(r.showed("正在检测更新文件..."));
  for (const char* step : {"正在更新文件：1/3", "正在更新文件：2/3", "正在更新文件：3/3"})
    EXPECT_TRUE(r.showed(step));
  EXPECT_TRUE(r.showed(
      "正在更新文件：3/3<br/><b><font color='#006600' size='34' >100%</font></b><br/><font "
      "color='#006600' size='18' >100B/100B</font>"));
  // The pass ends with the comparison against the same list, which finds nothing newer.
  auto done = std::find(r.forms.begin(), r.forms.end(), Form{"", "更新完毕", false});
  ASSERT_NE(done, r.forms.end());
  EXPECT_EQ(*(done + 1), kReading);

  EXPECT_EQ(storageText("data/plain.bin"), plain);
  EXPECT_EQ(storageText(hashedName("data/secret.txt")), secret);
  EXPECT_FALSE(inStorage("data/secret.txt"));
  EXPECT_EQ(storageText("data/cfg.json"), config);
  // Downloads run side by side, so nginx logs them in the order they finish.
  std::vector<std::string> fetched = contentRequests();
  std::sort(fetched.begin(), fetched.end());
  EXPECT_EQ(fetched,
            (std::vector<std::string>{"/updateserver/android/" + hashedName("data/secret.txt"),
                                      "/updateserver/android/data/cfg.json",
                                      "/updateserver/android/data/plain.bin"}));

  EXPECT_EQ(storedVersion(), 2);
  EXPECT_EQ(rt::encodeJson(rt::Value(records())),
            R"({"cfgKey":{"src":"data/cfg.json","ver":2,"type":"config"},)"
            R"("data/plain.bin":{"src":"data/plain.bin","ver":2},)"
            R"("data/secret.txt":{"src":"data/secret.txt","ver":2}})");

  // The next start finds everything installed.
  RunResult again = launch("");
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.forms, straightToMain());
  EXPECT_EQ(contentRequests().size(), 3u);
}

TEST_F(UpdateFlow, NoOnTheDownloadQuestionExitsWithNothingWritten) {
  content.put("data/a.txt", "a");
  publish(2);
  RunResult r = launch("no");
  EXPECT_EQ(r.exitCode, 10);
  EXPECT_TRUE(r.hasLine("END exited-by-question"));
  EXPECT_TRUE(contentRequests().empty());
  EXPECT_FALSE(inStorage("data/a.txt"));
  EXPECT_FALSE(inStorage("version.json"));
}

TEST_F(UpdateFlow, AnEntryAboveTheListVersionIsOfferedAgainAfterThePass) {
  content.put("data/a.txt", "a");
  publish(2);
  auto l = list();
  entryOf(*l, "data/a.txt")->set("ver", 3);
  setList(rt::Value(l));
  RunResult r = launch("yes,no");
  EXPECT_EQ(r.exitCode, 10);
  ASSERT_EQ(r.questions().size(), 2u);
  EXPECT_NE(r.questions()[0].content.find("(v1→v2)"), std::string::npos);
  EXPECT_NE(r.questions()[1].content.find("(v2→v2)"), std::string::npos);
  EXPECT_EQ(storedVersion(), 2);
}

// The record file is written at once after a transfer above 1024000 bytes, else only at the end
// of the pass; the pass is stopped right after the big file by a missing second file.
TEST_F(UpdateFlow, OnlyATransferAbove1024000BytesWritesTheRecordAtOnce) {
  for (size_t size : {size_t{1024000}, size_t{1024001}}) {
    SCOPED_TRACE(size);
    fs::remove_all(storageDir());
    fs::create_directories(storageDir());
    fs::remove_all(serverDir());
    fs::remove_all(content.path() / "data");
    content.put("data/big.bin", std::string(size, 'b'));
    content.put("data/missing.txt", "m");
    publish(2);
    fs::remove(serverDir() / "data/missing.txt");
    RunResult r = launch("yes,no");
    EXPECT_EQ(r.exitCode, 10);
    ASSERT_EQ(r.questions().size(), 2u);
    EXPECT_EQ(r.questions()[1].title, "错误");
    EXPECT_TRUE(std::regex_match(r.questions()[1].content,
                                 std::regex(R"(无法完成更新，请重新进入游戏。\[\d+:ioError\])")))
        << r.questions()[1].content;
    EXPECT_EQ(storageText("data/big.bin").size(), size);
    EXPECT_FALSE(inStorage("version.json"));
    if (size == 1024000) {
      EXPECT_FALSE(inStorage("updateFiles.kel"));
    } else {
      ASSERT_TRUE(inStorage("updateFiles.kel"));
      EXPECT_EQ(rt::encodeJson(rt::Value(records())),
                R"({"data/big.bin":{"src":"data/big.bin","ver":2}})");
    }
  }
}

// Only a `crypto` equal to true under loose comparison (true, 1, "1") fetches and stores the
// file under its hashed name; the text "true" and false do not.
TEST_F(UpdateFlow, CryptoCountsAsSetForTrueOneAndTheTextOne) {
  struct Case {
    const char* src;
    rt::Value crypto;
    bool hashed;
  };
  const std::vector<Case> cases = {{"data/bool.txt", rt::Value(true), true},
                                   {"data/one.txt", rt::Value(1), true},
                                   {"data/textone.txt", rt::Value("1"), true},
                                   {"data/texttrue.txt", rt::Value("true"), false},
                                   {"data/false.txt", rt::Value(false), false}};
  for (const Case& c : cases) content.put(c.src, c.src);
  publish(2);
  auto l = list();
  fs::create_directories(serverDir() / "codes");
  for (const Case& c : cases) {
    entryOf(*l, c.src)->set("crypto", c.crypto);
    if (c.hashed) fs::rename(serverDir() / c.src, serverDir() / hashedName(c.src));
  }
  setList(rt::Value(l));
  RunResult r = launch("yes");
  ASSERT_EQ(r.exitCode, 0) << trace();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.src);
    const std::string stored = c.hashed ? hashedName(c.src) : c.src;
    EXPECT_EQ(storageText(stored), c.src);
    EXPECT_EQ(inStorage(c.hashed ? c.src : hashedName(c.src)), false);
    // Recorded under the plain path either way.
    EXPECT_EQ(records()->get(c.src).as<rt::PlainObject>()->get("src").toString(), c.src);
  }
}

TEST_F(UpdateFlow, MinVerEqualToTheBuildDoesNotForceAnUpdate) {
  content.put("data/a.txt", "a");
  publish(
      1, {"--min-ver", "1", "--min-ver-des", "请更新", "--min-ver-url", "https://example.com/get"});
  RunResult r = launch("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.forms, straightToMain());
  EXPECT_EQ(readFile(browserLog()), "");
}

// Both buttons of the forced-update question open the download page, the channel's own when the
// list has one, if it is an http or https address; the question stays.
TEST_F(UpdateFlow, MinVerAboveTheBuildSendsThePlayerToTheDownloadPage) {
  struct Case {
    std::vector<std::string> options;
    std::string opened;
  };
  const std::vector<Case> cases = {
      {{"--channel-url", "MEIZU=https://example.com/meizu", "--channel-url",
        "DYD=https://example.com/dyd"},
       "https://example.com/meizu"},
      {{"--channel-url", "DYD=https://example.com/dyd"}, "https://example.com/get"},
      // Only a web page opens: never a local file or a text a browser would take for an option.
      {{"--channel-url", "MEIZU=file:///etc/passwd"}, ""},
      {{"--channel-url", "MEIZU=--new-window"}, ""}};
  const std::string des = "请下载<font color='#ff0000'>新版本</font>";
  // The question stays with nothing running behind it; a short wait ends the run.
  idleTimeout = "1";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opened);
    fs::remove(browserLog());
    fs::remove_all(serverDir());
    content.put("data/a.txt", "a");
    std::vector<std::string> options = {"--min-ver", "1.5",           "--min-ver-des",
                                        des,         "--min-ver-url", "https://example.com/get"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    publish(2, options);
    RunResult r = launch("yes,no");
    EXPECT_EQ(r.exitCode, 11);
    EXPECT_TRUE(r.hasLine("END still-waiting"));
    EXPECT_EQ(r.questions(), (std::vector<Form>{{"提示", des, true}}));
    EXPECT_TRUE(r.hasLine("ANSWER no"));
    EXPECT_EQ(readFile(browserLog()), c.opened.empty() ? "" : c.opened + "\n" + c.opened + "\n");
    EXPECT_TRUE(contentRequests().empty());
  }
}

// The server is down at the first check; yes on the network question checks again, and the
// download question's yes then starts only the download.
TEST_F(UpdateFlow, ANetworkFailureThenYesChecksAgain) {
  content.put("data/a.txt", "a");
  publish(2);
  nginx.stop();
  ChildProcess child(launcherArgs("yes,yes,yes"), (work / "launcher.err").string());
  bool restarted = false;
  RunResult r = child.wait([&](const std::string& line) {
    if (restarted || line.find("网络错误") == std::string::npos) return;
    // Hold the launcher while the server comes back, so that its press finds the server up.
    child.signal(SIGSTOP);
    nginx.restart();
    child.signal(SIGCONT);
    restarted = true;
  });
  ASSERT_EQ(r.exitCode, 0) << trace();
  const auto questions = r.questions();
  ASSERT_GE(questions.size(), 2u);
  EXPECT_EQ(questions[0], (Form{"网络错误", "链接不到网络，请打开网络后重试。", true}));
  EXPECT_EQ(questions.back().title, "检测到新的内容");
  const size_t networkQuestions = questions.size() - 1;
  // Each yes on the network question ran the check once more from its first step.
  const std::string log = trace();
  size_t checks = 0;
  for (size_t at = 0; (at = log.find("【开始更新】", at)) != std::string::npos; ++at) ++checks;
  EXPECT_EQ(checks, networkQuestions + 1);
  EXPECT_EQ(
      std::count(r.forms.begin(), r.forms.end(), Form{"更新中", "正在检测更新文件...", false}), 1);
  EXPECT_EQ(contentRequests(), std::vector<std::string>{"/updateserver/android/data/a.txt"});
  EXPECT_EQ(storedVersion(), 2);
}

}  // namespace
}  // namespace launchertest
