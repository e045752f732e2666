// The key that module loaders trust is part of the program: another key written over the build
// folder's key file changes nothing. A main module signed with that other key is refused, and the
// package's modules, signed by the build, still load.
#include <gtest/gtest.h>

#include "launcher/LauncherFixture.h"

namespace launchertest {
namespace {

using TrustKey = LauncherFixture;

// Puts another file in place of `path` while it lives, and the original back afterwards.
class ReplacedFile {
 public:
  ReplacedFile(fs::path path, const fs::path& replacement) : m_path(std::move(path)) {
    m_saved = m_path;
    m_saved += ".saved-by-test";
    fs::rename(m_path, m_saved);
    fs::copy_file(replacement, m_path);
  }
  ~ReplacedFile() { fs::rename(m_saved, m_path); }
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

 private:
  fs::path m_path, m_saved;
};

TEST_F(TrustKey, AKeyReplacedInTheBuildFolderHasNoEffect) {
  const std::string kelSign = (binaryDir() / "tools" / "kel-sign" / "kel-sign").string();
  const fs::path otherKey = work / "other.key", otherPublic = work / "other.pub";
  ASSERT_EQ(
      runToEnd({kelSign, "keygen", "--key", otherKey.string(), "--public", otherPublic.string()}),
      0);
  fs::copy_file(packageDir() / "KELMain.app", work / "KELMain.app");
  ASSERT_EQ(runToEnd({kelSign, "sign", "--key", otherKey.string(), (work / "KELMain.app").string(),
                      "--out", (content.path() / "KELMain.app").string()}),
            0);
  publish(2);

  ReplacedFile replaced(KEL_MODULE_PUBLIC_KEY_FILE, otherPublic);
  RunResult r = launch("yes,no");
  EXPECT_EQ(r.exitCode, 10);
  // The artwork (the package's, signed by the build) showed the screen.
  EXPECT_EQ(r.forms.front(), kCheckingForms.front());
  const auto q = r.questions();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].title, "检测到新的内容");
  EXPECT_TRUE(q[1].content.starts_with("载入异常，请检查网络并重试。(1)[")) << q[1].content;
  EXPECT_FALSE(r.hasLine("MAIN running"));
}

}  // namespace
}  // namespace launchertest
