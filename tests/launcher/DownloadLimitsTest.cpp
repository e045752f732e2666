// Downloads as a hostile server or a full disk meets them: a file far larger than the memory the
// launcher may use, a body larger than its entry says, a file-size limit, and what an interrupted
// run leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "launcher/LauncherFixture.h"

namespace launchertest {
namespace {

// A limit of this process while it lives, inherited by the launcher started meanwhile.
class ScopedLimit {
 public:
  ScopedLimit(int resource, rlim_t limit) : m_resource(resource) {
    ::getrlimit(resource, &m_old);
    rlimit lowered = m_old;
    lowered.rlim_cur = limit;
    ::setrlimit(resource, &lowered);
  }
  ~ScopedLimit() { ::setrlimit(m_resource, &m_old); }
  ScopedLimit(const ScopedLimit&) = delete;
  ScopedLimit& operator=(const ScopedLimit&) = delete;

 private:
  int m_resource;
  rlimit m_old{};
};

class DownloadLimits : public LauncherFixture {
 protected:
  // Publishes one small file, then makes the server's copy `size` bytes (sparse) and lists
  // `declared` as its size, without a digest (as lists from before digests were).
  void publishHuge(uint64_t size, uint64_t declared) {
    content.put("data/huge.bin", "h");
    publish(2);
    fs::resize_file(serverDir() / "data/huge.bin", size);
    auto l = list();
    entryOf(*l, "data/huge.bin")->set("size", static_cast<double>(declared));
    entryOf(*l, "data/huge.bin")->remove("sha256");
    setList(rt::Value(l));
  }
};

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).generic_string());
  return out;
}

#if !defined(__SANITIZE_ADDRESS__)
// The body goes to storage as it arrives: 1 GB under a 200 MB data limit completes.
TEST_F(DownloadLimits, AGigabyteFileCompletesUnderA200MegabyteMemoryLimit) {
  const uint64_t size = uint64_t(1) << 30;
  publishHuge(size, size);
  // Checking and syncing a gigabyte on a busy disk can outlast the default idle time.
  idleTimeout = "60";
  RunResult r;
  {
    ScopedLimit memory(RLIMIT_DATA, 200 << 20);
    ChildProcess child(launcherArgs("yes"), (work / "launcher.err").string());
    r = child.wait({}, 120000);
  }
  EXPECT_EQ(r.signal, 0) << readFile(work / "launcher.err");
  EXPECT_EQ(r.exitCode, 0) << trace();
  EXPECT_TRUE(r.hasLine("MAIN running"));
  EXPECT_EQ(fs::file_size(storageDir() / "data/huge.bin"), size);
  fs::remove(storageDir() / "data/huge.bin");
}
#endif

// A body larger than the entry's declared size, or one that the file-size limit stops, is the
// update-failed question (never a crash); nothing of it stays in storage.
TEST_F(DownloadLimits, ABodyLargerThanDeclaredOrThanTheFileSizeLimitFailsTheUpdate) {
  struct Case {
    const char* what;
    uint64_t served, declared;
    rlim_t fileSizeLimit;
  };
  const std::vector<Case> cases = {
      {"larger than declared", 100000, 99999, RLIM_INFINITY},
      // The limit stays above the largest module the launcher loads (sanitizer builds make them
      // bigger than a megabyte), so only the download meets it.
      {"over the file-size limit", 24 << 20, 24 << 20, 12 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(serverDir());
    fs::remove_all(storageDir());
    fs::create_directories(storageDir());
    publishHuge(c.served, c.declared);
    RunResult r;
    {
      ScopedLimit files(RLIMIT_FSIZE, c.fileSizeLimit);
      ChildProcess child(launcherArgs("yes,no"), (work / "launcher.err").string());
      r = child.wait();
    }
    EXPECT_EQ(r.signal, 0) << "the launcher died";
    EXPECT_EQ(r.exitCode, 10);
    ASSERT_EQ(r.questions().size(), 2u);
    EXPECT_EQ(r.questions()[1].title, "错误");
    EXPECT_TRUE(r.questions()[1].content.starts_with("无法完成更新，请重新进入游戏。["));
    EXPECT_FALSE(inStorage("data/huge.bin"));
    EXPECT_TRUE(filesIn(storageDir() / ".kel-downloads").empty());
    EXPECT_FALSE(inStorage("version.json"));
  }
}

// A file whose bytes differ from the entry's sha256 (same size, changed on the server after
// publishing) is a download failure and is not kept; the files before it are.
TEST_F(DownloadLimits, AFileThatDiffersFromItsSha256IsNotKept) {
  content.put("data/a.txt", "first");
  content.put("data/b.txt", "second");
  publish(2);
  writeServerFile("data/b.txt", "SECOND");
  RunResult r = launch("yes,no");
  EXPECT_EQ(r.exitCode, 10);
  ASSERT_EQ(r.questions().size(), 2u);
  EXPECT_EQ(r.questions()[1].title, "错误");
  EXPECT_EQ(storageText("data/a.txt"), "first");
  EXPECT_FALSE(inStorage("data/b.txt"));
  EXPECT_TRUE(filesIn(storageDir() / ".kel-downloads").empty());
  EXPECT_FALSE(inStorage("version.json"));
}

// What a kill leaves (downloads in progress, temporary files of the state files) goes at the next
// start; content, hidden or not, stays.
TEST_F(DownloadLimits, StaleTemporaryFilesAreRemovedAtTheNextStart) {
  putStorage(".kel-downloads/0123456789abcdef0123456789abcdef.part", "partial");
  putStorage(".version.json.tmp-Xy12Zw", "{\"vers");
  putStorage(".updateFiles.kel.tmp-Q1w2E3", "{\"fil");
  putStorage("data/.hidden", "content");
  content.put("data/a.txt", "a");
  publish(1);
  RunResult r = launch("");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(filesIn(storageDir() / ".kel-downloads").empty());
  EXPECT_FALSE(inStorage(".version.json.tmp-Xy12Zw"));
  EXPECT_FALSE(inStorage(".updateFiles.kel.tmp-Q1w2E3"));
  EXPECT_EQ(storageText("data/.hidden"), "content");
}

}  // namespace
}  // namespace launchertest
