// What the launcher does with input it must not trust: server entries whose paths could leave the
// storage folder, damaged state files and version lists, and modules that do not verify.
#include <gtest/gtest.h>

#include "launcher/LauncherFixture.h"

namespace launchertest {
namespace {

using SafeForms = LauncherFixture;

// The files in storage, apart from the device's own secret.
std::vector<std::string> storageFiles(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().filename() != ".device-secret")
      out.push_back(fs::relative(e.path(), dir).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

// An entry whose `src` or `name` is not a plain relative path, or names one of the launcher's own
// files (state, device secret, downloads in progress, temporary names), fails like a content
// download: it is never requested and nothing is written.
TEST_F(SafeForms, AnEntryWithAnUnsafePathIsNeverRequestedOrWritten) {
  content.put("data/x.txt", "x");
  publish(2);
  const rt::Ref<rt::PlainObject> published = list();
  for (const char* member : {"src", "name"}) {
    for (const char* path :
         {"../escaped.txt", "/tmp/escaped.txt", "http://127.0.0.1/escaped.txt", "data\\x.txt", "",
          "version.json", "updateFiles.kel", ".device-secret", ".kel-downloads/x.part",
          ".version.json.tmp-Ab12Cd", "data/.x.txt.tmp-batch"}) {
      SCOPED_TRACE(std::string(member) + "=" + path);
      auto l = rt::decodeJson(rt::encodeJson(rt::Value(published))).as<rt::PlainObject>();
      entryOf(*l, "data/x.txt")->set(member, path);
      setList(rt::Value(l));
      const size_t before = requests().size();
      RunResult r = launch("yes,no");
      EXPECT_EQ(r.exitCode, 10);
      ASSERT_EQ(r.questions().size(), 2u);
      EXPECT_EQ(r.questions()[1].title, "错误");
      EXPECT_TRUE(r.questions()[1].content.starts_with("无法完成更新，请重新进入游戏。["))
          << r.questions()[1].content;
      // Only the version list was asked for.
      EXPECT_EQ(requests().size(), before + 1);
      EXPECT_TRUE(contentRequests().empty());
      EXPECT_TRUE(storageFiles(storageDir()).empty());
      EXPECT_FALSE(fs::exists(storageDir().parent_path() / "escaped.txt"));
    }
  }
}

// Damaged local state and a damaged list show the data-error question, whose yes checks again
// and whose no exits; nothing is deleted.
TEST_F(SafeForms, DamagedStateFilesAndListsAskAndKeepEverything) {
  struct Case {
    const char* what;
    const char* versionFile;  // storage "version.json" (null: none)
    const char* recordFile;   // storage "updateFiles.kel" (null: none)
    const char* list;         // the server's list (null: the published one)
  };
  const std::vector<Case> cases = {
      {"version file not JSON", "{\"version\":", nullptr, nullptr},
      {"version file without version", R"({"ver":2})", nullptr, nullptr},
      {"record file not JSON", R"({"version":2})", "files", nullptr},
      {"record file without files", R"({"version":2})", R"({"records":{}})", nullptr},
      {"list not JSON", nullptr, nullptr, "<html>502</html>"},
      {"list without files", nullptr, nullptr, R"({"ver":2})"},
      {"list without ver", nullptr, nullptr, R"({"files":[]})"},
      {"list not an object", nullptr, nullptr, "[1,2]"},
  };
  content.put("data/x.txt", "x");
  publish(2);
  const std::string published = readFile(serverDir() / "versionList.json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(storageDir());
    putStorage("data/kept.txt", "kept");
    if (c.versionFile) putStorage("version.json", c.versionFile);
    if (c.recordFile) putStorage("updateFiles.kel", c.recordFile);
    writeServerFile("versionList.json", c.list ? c.list : published);
    RunResult r = launch("yes,no");
    EXPECT_EQ(r.exitCode, 10);
    ASSERT_EQ(r.questions().size(), 2u);
    for (const Form& q : r.questions()) EXPECT_EQ(q.title, "数据错误");
    EXPECT_EQ(storageText("data/kept.txt"), "kept");
    if (c.versionFile) {
      EXPECT_EQ(storageText("version.json"), c.versionFile);
    }
    if (c.recordFile) {
      EXPECT_EQ(storageText("updateFiles.kel"), c.recordFile);
    }
    EXPECT_TRUE(contentRequests().empty());
  }
}

// Damage that a retry finds again offers the reset: its yes drops both state files (nothing else)
// and the run goes on from the package's version to a completed update.
TEST_F(SafeForms, DamagedStateFoundTwiceResetsAndTheUpdateCompletes) {
  struct Case {
    const char* what;
    const char* versionFile;
    const char* recordFile;
  };
  const std::vector<Case> cases = {
      {"version file not JSON", "{\"version\":", nullptr},
      {"version file without version", R"({"ver":2})", R"({"files":{}})"},
      {"record file not JSON", R"({"version":1})", "files"},
      {"record file without files", R"({"version":1})", R"({"records":{}})"},
  };
  content.put("data/x.txt", "x");
  publish(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(storageDir());
    putStorage("data/kept.txt", "kept");
    if (c.versionFile) putStorage("version.json", c.versionFile);
    if (c.recordFile) putStorage("updateFiles.kel", c.recordFile);
    RunResult r = launch("yes,yes,yes");
    ASSERT_EQ(r.exitCode, 0) << trace();
    const auto q = r.questions();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].title, "数据错误");
    EXPECT_TRUE(q[0].content.starts_with("本地版本数据异常，请重试。")) << q[0].content;
    EXPECT_EQ(q[1].title, "数据错误");
    EXPECT_TRUE(q[1].content.starts_with("本地版本数据异常，点击[确定]重置更新。")) << q[1].content;
    EXPECT_EQ(q[2].title, "检测到新的内容");
    EXPECT_NE(q[2].content.find("(v1→v2)"), std::string::npos) << q[2].content;
    EXPECT_TRUE(r.hasLine("MAIN running"));
    EXPECT_EQ(storedVersion(), 2);
    EXPECT_EQ(storageText("data/kept.txt"), "kept");
    EXPECT_EQ(storageText("data/x.txt"), "x");
  }
}

std::string tampered(std::string bytes) {
  bytes[bytes.size() / 2] ^= 0x5A;
  return bytes;
}

// A downloaded main module that does not verify is never run: four retry questions that count
// the failures, then the reset question; the reset drops only the version file.
TEST_F(SafeForms, AMainModuleThatFailsItsCheckLeadsToTheReset) {
  content.put("KELMain.app", tampered(readFile(packageDir() / "KELMain.app")));
  publish(2);
  RunResult r = launch("yes,yes,yes,yes,yes,yes,yes");
  EXPECT_EQ(r.exitCode, 10);
  const auto q = r.questions();
  ASSERT_EQ(q.size(), 7u);
  EXPECT_EQ(q[0].title, "检测到新的内容");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(q[i].title, "提示");
    EXPECT_TRUE(
        q[i].content.starts_with("载入异常，请检查网络并重试。(" + std::to_string(i) + ")["))
        << q[i].content;
  }
  EXPECT_EQ(q[5], (Form{"提示", "更新数据异常，点击[确定]重置更新。", true}));
  EXPECT_EQ(q[6], (Form{"提示", "已重置版本，请重新运行游戏。", true}));
  EXPECT_FALSE(r.hasLine("MAIN running"));
  EXPECT_FALSE(inStorage("version.json"));
  EXPECT_TRUE(inStorage("updateFiles.kel"));
  EXPECT_TRUE(inStorage("KELMain.app"));

  // With nothing newer on the server the stored copy is loaded again; with no version file left,
  // the reset cannot delete it.
  auto l = list();
  l->set("ver", 1);
  entryOf(*l, "KELMain.app")->set("ver", 1);
  setList(rt::Value(l));
  RunResult again = launch("yes,yes,yes,yes,yes,no");
  EXPECT_EQ(again.exitCode, 10);
  ASSERT_EQ(again.questions().size(), 6u);
  EXPECT_EQ(again.questions()[5], (Form{"删除错误", "无法删除文件。", true}));
}

// A stored artwork module that does not verify is passed over for the package's own copy.
TEST_F(SafeForms, AStoredArtworkModuleThatFailsItsCheckFallsBackToThePackage) {
  putStorage("ui/kelLoader", tampered(readFile(packageDir() / "ui/kelLoader")));
  content.put("data/x.txt", "x");
  publish(1);
  RunResult r = launch("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.forms.front(), kCheckingForms.front());
  EXPECT_NE(trace().find("【载入异常】app-storage:/ui/kelLoader"), std::string::npos) << trace();
}

}  // namespace
}  // namespace launchertest
