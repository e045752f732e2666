#include "rt/io/File.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/core/Error.h"
#include "rt/io/IoFailure.h"
#include "support/TempDir.h"
#include "support/UnwritableDir.h"

namespace {

using rt::File;
using testsupport::TempDir;

std::vector<uint8_t> bytesOf(std::string_view s) {
  return {s.begin(), s.end()};
}
std::string textOf(const std::vector<uint8_t>& b) {
  return {b.begin(), b.end()};
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(tmp / "app");
    std::filesystem::create_directories(tmp / "storage");
    File::setApplicationDirectoryPath(tmp / "app");
    File::setStorageDirectoryPath(tmp / "storage");
  }
  int ioErrorId(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const rt::IOError& e) {
      return e.errorID();
    }
    return -1;
  }
  TempDir tmp;
};

TEST_F(FileTest, UrlsAndNativePathsNameTheSamePlaces) {
  const std::string app = (tmp / "app").string(), storage = (tmp / "storage").string();
  struct Case {
    std::string input, nativePath, url;
  } cases[] = {
      {"app-storage:/a/b%20c.txt", storage + "/a/b c.txt", "app-storage:/a/b%20c.txt"},
      {"app-storage:/", storage, "app-storage:/"},
      {"app:/data/./x/../gc.jpg", app + "/data/gc.jpg", "app:/data/gc.jpg"},
      {"file:///tmp/a%23b", "/tmp/a#b", "file:///tmp/a%23b"},
      {"file://localhost/tmp/x/", "/tmp/x", "file:///tmp/x"},
      {"/tmp//y/../z", "/tmp/z", "file:///tmp/z"},
  };
  for (const Case& c : cases) {
    auto f = rt::make<File>(c.input);
    EXPECT_EQ(f->nativePath(), c.nativePath) << c.input;
    EXPECT_EQ(f->url(), c.url) << c.input;
  }
  for (const char* bad :
       {"relative/path", "app-storage:/../outside", "http://host/x", "app:/%zz", "file:relative"})
    EXPECT_THROW(rt::make<File>(bad), rt::ArgumentError) << bad;
}

TEST_F(FileTest, HandlesFollowTheDirectoryThatIsSetWhenUsed) {
  auto f = rt::make<File>("app-storage:/state.json");
  File::setStorageDirectoryPath(tmp / "other");
  EXPECT_EQ(f->path(), tmp / "other" / "state.json");
}

TEST_F(FileTest, ResolveParentNameAndRelativePaths) {
  auto storage = File::applicationStorageDirectory();
  auto inner = storage->resolvePath("codes/../ui/kelLoader.mod");
  EXPECT_TRUE(inner->isUrlBased());
  EXPECT_EQ(inner->url(), "app-storage:/ui/kelLoader.mod");
  EXPECT_EQ(inner->name(), "kelLoader.mod");
  EXPECT_EQ(inner->extension(), "mod");
  EXPECT_EQ(storage->getRelativePath(*inner), "ui/kelLoader.mod");
  EXPECT_EQ(inner->getRelativePath(*storage), "");
  EXPECT_EQ(storage->getRelativePath(*storage), "");

  auto outside = storage->resolvePath("../app/x");
  EXPECT_FALSE(outside->isUrlBased());
  EXPECT_EQ(outside->path(), tmp / "app" / "x");
  EXPECT_EQ(storage->resolvePath("/etc/hosts")->nativePath(), "/etc/hosts");

  EXPECT_EQ(inner->parent()->path(), tmp / "storage" / "ui");
  EXPECT_FALSE(rt::make<File>("/")->parent());
}

TEST_F(FileTest, FolderOperations) {
  auto root = File::applicationStorageDirectory();
  auto dir = root->resolvePath("a/b");
  dir->createDirectory();
  dir->createDirectory();  // existing folder: nothing happens
  EXPECT_TRUE(dir->isDirectory());
  dir->resolvePath("z.txt")->write(bytesOf("zz"));
  dir->resolvePath("m.txt")->write(bytesOf("mmmm"));
  dir->resolvePath("k")->createDirectory();

  std::vector<std::string> names;
  for (const auto& f : dir->getDirectoryListing()) names.push_back(f->url());
  EXPECT_EQ(names, (std::vector<std::string>{"app-storage:/a/b/k", "app-storage:/a/b/m.txt",
                                             "app-storage:/a/b/z.txt"}));
  EXPECT_EQ(dir->resolvePath("m.txt")->size(), 4u);
  EXPECT_EQ(dir->size(), 0u);

  auto copy = root->resolvePath("copy");
  dir->copyTo(*copy);
  EXPECT_EQ(textOf(copy->resolvePath("z.txt")->readBytes()), "zz");
  EXPECT_TRUE(copy->resolvePath("k")->isDirectory());
  EXPECT_EQ(ioErrorId([&] { dir->copyTo(*copy); }), rt::IoFailure::EXISTS);
  dir->resolvePath("z.txt")->copyTo(*copy->resolvePath("m.txt"), true);
  EXPECT_EQ(textOf(copy->resolvePath("m.txt")->readBytes()), "zz");
  EXPECT_EQ(ioErrorId([&] { root->resolvePath("a")->copyTo(*dir->resolvePath("inner")); }),
            rt::IoFailure::GENERAL);

  EXPECT_EQ(ioErrorId([&] { dir->deleteFile(); }), rt::IoFailure::GENERAL);
  EXPECT_THROW(root->resolvePath("a")->deleteDirectory(), rt::IOError);  // not empty
  dir->resolvePath("z.txt")->deleteFile();
  EXPECT_FALSE(dir->resolvePath("z.txt")->exists());
  root->resolvePath("a")->deleteDirectory(true);
  EXPECT_FALSE(root->resolvePath("a")->exists());

  EXPECT_EQ(ioErrorId([&] { root->resolvePath("missing")->readBytes(); }),
            rt::IoFailure::NOT_FOUND);
  EXPECT_EQ(ioErrorId([&] { root->resolvePath("missing")->size(); }), rt::IoFailure::NOT_FOUND);
  EXPECT_EQ(ioErrorId([&] { root->resolvePath("missing")->deleteFile(); }),
            rt::IoFailure::NOT_FOUND);
  EXPECT_EQ(ioErrorId([&] { root->resolvePath("missing")->getDirectoryListing(); }),
            rt::IoFailure::NOT_FOUND);
  EXPECT_EQ(ioErrorId([&] { copy->resolvePath("m.txt/sub")->createDirectory(); }),
            rt::IoFailure::NOT_FOUND);
}

TEST_F(FileTest, TheApplicationDirectoryIsReadOnly) {
  tmp.put("app/version.json", "{}");
  auto packaged = File::applicationDirectory()->resolvePath("version.json");
  EXPECT_EQ(textOf(packaged->readBytes()), "{}");
  auto nativeCopy = rt::make<File>(packaged->nativePath());
  for (const auto& f : {packaged, nativeCopy}) {
    EXPECT_EQ(ioErrorId([&] { f->write(bytesOf("x")); }), rt::IoFailure::READ_ONLY);
    EXPECT_EQ(ioErrorId([&] { f->deleteFile(); }), rt::IoFailure::READ_ONLY);
  }
  EXPECT_EQ(ioErrorId([&] {
              File::applicationStorageDirectory()->copyTo(
                  *File::applicationDirectory()->resolvePath("s"));
            }),
            rt::IoFailure::READ_ONLY);
  EXPECT_EQ(tmp.read("app/version.json"), "{}");
}

TEST_F(FileTest, WritesReplaceAtomicallyAndCreateParents) {
  auto f = File::applicationStorageDirectory()->resolvePath("deep/er/state.json");
  f->write(bytesOf("old"));
  ::chmod(f->nativePath().c_str(), 0640);
  f->write(bytesOf("new content"));
  EXPECT_EQ(tmp.read("storage/deep/er/state.json"), "new content");
  struct stat st {};
  ::stat(f->nativePath().c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the replacement keeps the old file's permissions
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(f->parent()->getDirectoryListing().size(), 1u);
  // A folder in the way is an error, not a deletion.
  f->parent()->resolvePath("sub")->createDirectory();
  EXPECT_EQ(ioErrorId([&] { f->parent()->resolvePath("sub")->write(bytesOf("x")); }),
            rt::IoFailure::EXISTS);
}

TEST_F(FileTest, AFailedWriteLeavesTheOldFileIntact) {
  auto dir = File::applicationStorageDirectory()->resolvePath("locked");
  auto f = dir->resolvePath("state.json");
  f->write(bytesOf("old"));
  {
    testsupport::ReadOnlyDir readOnly(dir->path());
    if (!readOnly.ready())
      GTEST_SKIP() << "cannot make a read-only folder here (" << readOnly.how() << ")";
    SCOPED_TRACE(readOnly.how());
    EXPECT_THROW(f->write(bytesOf("new")), rt::IOError);
    EXPECT_EQ(textOf(f->readBytes()), "old");
    EXPECT_EQ(dir->getDirectoryListing().size(), 1u);
  }
  EXPECT_EQ(textOf(f->readBytes()), "old");
}

TEST_F(FileTest, AFullDiskLeavesTheOldFileIntact) {
  auto f = File::applicationStorageDirectory()->resolvePath("state.json");
  f->write(bytesOf("old"));
  std::vector<uint8_t> big(1 << 20, 'x');
  {
    testsupport::FileSizeLimit limit(64 * 1024);
    try {
      f->write(big);
      ADD_FAILURE() << "the write should have failed";
    } catch (const rt::IOError& e) {
      EXPECT_NE(e.message().find(f->nativePath()), std::string::npos) << e.message();
    }
  }
  EXPECT_EQ(textOf(f->readBytes()), "old");
  EXPECT_EQ(f->parent()->getDirectoryListing().size(), 1u);  // no temporary file left behind
}

}  // namespace
