#include "rt/io/WriteBatch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/core/Error.h"
#include "rt/io/File.h"
#include "rt/io/IoFailure.h"
#include "support/TempDir.h"
#include "support/UnwritableDir.h"

namespace {

namespace fs = std::filesystem;
using rt::WriteBatch;
using testsupport::TempDir;

std::vector<uint8_t> bytesOf(std::string_view s) {
  return {s.begin(), s.end()};
}

// The names in `dir` and its sub-folders, relative to it, sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), dir).generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(WriteBatchTest, TargetsKeepTheirOldContentUntilTheCommit) {
  TempDir tmp;
  tmp.put("a.bin", "old a");
  WriteBatch batch;
  batch.write(tmp / "a.bin", bytesOf("new a"));
  batch.write(tmp / "deep/er/b.bin", bytesOf("new b"));
  EXPECT_EQ(batch.pending(), 2u);
  EXPECT_EQ(tmp.read("a.bin"), "old a");
  EXPECT_FALSE(fs::exists(tmp / "deep/er/b.bin"));  // a new file has no real name before the commit

  batch.commit();
  EXPECT_EQ(batch.pending(), 0u);
  EXPECT_EQ(tmp.read("a.bin"), "new a");
  EXPECT_EQ(tmp.read("deep/er/b.bin"), "new b");
  EXPECT_EQ(namesIn(tmp.path()),
            (std::vector<std::string>{"a.bin", "deep/er/b.bin"}));  // no temporary left
  batch.commit();  // nothing pending: nothing happens
  EXPECT_EQ(tmp.read("a.bin"), "new a");
}

TEST(WriteBatchTest, ASecondWriteOfATargetWinsAndReplacementsKeepPermissions) {
  TempDir tmp;
  tmp.put("state.bin", "old");
  ::chmod((tmp / "state.bin").c_str(), 0640);
  WriteBatch batch;
  batch.write(tmp / "state.bin", bytesOf("first, longer bytes"));
  batch.write(tmp / "state.bin", bytesOf("second"));
  EXPECT_EQ(batch.pending(), 1u);
  batch.commit();
  EXPECT_EQ(tmp.read("state.bin"), "second");
  struct stat st {};
  ::stat((tmp / "state.bin").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"state.bin"});
}

TEST(WriteBatchTest, DiscardingOrDroppingTheBatchLeavesEveryTargetAsItWas) {
  TempDir tmp;
  tmp.put("a.bin", "old a");
  {
    WriteBatch batch;
    batch.write(tmp / "a.bin", bytesOf("new a"));
    batch.write(tmp / "b.bin", bytesOf("new b"));
    batch.discard();
    EXPECT_EQ(batch.pending(), 0u);
    batch.commit();
    batch.write(tmp / "a.bin", bytesOf("newer a"));
  }
  EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"a.bin"});
  EXPECT_EQ(tmp.read("a.bin"), "old a");
}

TEST(WriteBatchTest, TheTemporaryFileOfAnInterruptedRunIsReused) {
  TempDir tmp;
  tmp.put(".a.bin.tmp-batch", "left by a killed run, longer than the new bytes");
  WriteBatch batch;
  batch.write(tmp / "a.bin", bytesOf("new a"));
  batch.commit();
  EXPECT_EQ(tmp.read("a.bin"), "new a");
  EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{"a.bin"});
}

TEST(WriteBatchTest, AFailedWriteLeavesNothingPending) {
  TempDir tmp;
  fs::create_directories(tmp / "folder");
  WriteBatch batch;
  batch.write(tmp / "a.bin", bytesOf("new a"));
  try {
    batch.write(tmp / "folder", bytesOf("x"));
    ADD_FAILURE() << "a folder in the way should fail";
  } catch (const rt::IOError& e) {
    EXPECT_EQ(e.errorID(), rt::IoFailure::EXISTS);
  }
  {
    testsupport::FileSizeLimit limit(64 * 1024);
    EXPECT_THROW(batch.write(tmp / "a.bin", std::vector<uint8_t>(1 << 20, 'x')), rt::IOError);
  }
  // The failed second write of a.bin dropped the first one too: a.bin never takes half of either.
  EXPECT_EQ(batch.pending(), 0u);
  batch.commit();
  EXPECT_EQ(namesIn(tmp.path()), std::vector<std::string>{});
}

TEST(WriteBatchTest, AFailedRenameKeepsTheRestPending) {
  TempDir tmp;
  WriteBatch batch;
  batch.write(tmp / "a.bin", bytesOf("new a"));
  batch.write(tmp / "later/b.bin", bytesOf("new b"));
  // A folder put in the way of b.bin after its write makes its rename fail.
  fs::create_directories(tmp / "later/b.bin/inside");
  EXPECT_THROW(batch.commit(), rt::IOError);
  EXPECT_EQ(tmp.read("a.bin"), "new a");
  EXPECT_EQ(batch.pending(), 1u);
  fs::remove_all(tmp / "later/b.bin");
  batch.commit();
  EXPECT_EQ(tmp.read("later/b.bin"), "new b");
}

// Adopted downloads land in their folders, made as the files come, whatever the order of the
// folders; one removed after a commit is made again for the next file.
TEST(WriteBatchTest, AdoptedFilesTakeTheirNamesInFoldersMadeForThem) {
  TempDir tmp;
  WriteBatch batch;
  const std::vector<std::string> targets = {"a/1.bin", "a/2.bin", "b/c/1.bin", "a/3.bin"};
  for (const std::string& target : targets)
    batch.adopt(tmp.put("download-" + std::to_string(batch.pending()), target), tmp / target);
  EXPECT_FALSE(fs::exists(tmp / "a/1.bin"));
  batch.commit();
  for (const std::string& target : targets) EXPECT_EQ(tmp.read(target), target);
  fs::remove_all(tmp / "a");
  batch.adopt(tmp.put("download-again", "again"), tmp / "a/4.bin");
  batch.commit();
  EXPECT_EQ(tmp.read("a/4.bin"), "again");
  EXPECT_EQ(namesIn(tmp.path()),
            (std::vector<std::string>{"a/4.bin", "b/c/1.bin"}));  // no download left
}

TEST(WriteBatchTest, FilesWriteThroughABatchOnlyOutsideTheApplicationDirectory) {
  TempDir tmp;
  fs::create_directories(tmp / "app");
  fs::create_directories(tmp / "storage");
  rt::File::setApplicationDirectoryPath(tmp / "app");
  rt::File::setStorageDirectoryPath(tmp / "storage");
  WriteBatch batch;
  try {
    rt::File::applicationDirectory()->resolvePath("x.bin")->write(bytesOf("x"), batch);
    ADD_FAILURE() << "the application directory is read-only";
  } catch (const rt::IOError& e) {
    EXPECT_EQ(e.errorID(), rt::IoFailure::READ_ONLY);
  }
  rt::File::applicationStorageDirectory()->resolvePath("data/x.bin")->write(bytesOf("x"), batch);
  EXPECT_EQ(batch.pending(), 1u);
  batch.commit();
  EXPECT_EQ(tmp.read("storage/data/x.bin"), "x");
}

}  // namespace
