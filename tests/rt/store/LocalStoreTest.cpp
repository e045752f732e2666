// The local store: members of every kind kept per site and path, the root path's two spellings,
// removal, damage reported without touching the file, the free-space request, the database read
// by the sqlite3 command, and two processes (one killed mid-write) sharing the file.
#include "rt/store/LocalStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "rt/core/Array.h"
#include "rt/core/ByteArray.h"
#include "rt/core/Error.h"
#include "rt/io/File.h"
#include "support/TempDir.h"

namespace rt {
namespace {

// Each test gets a new temporary folder. The "store" subfolder is not made here, so opening a
// LocalStore on this path has to create it. The folder member must stay declared before the path,
// whose initializer reads it.
struct LocalStoreTest : ::testing::Test {
  testsupport::TempDir dir;
  std::filesystem::path file = dir / "store" / std::string(LocalStore::FILE_NAME);
};

// Runs `body` in a child process, which exits with its result (0 when it returned true).
template <typename Body>
pid_t spawn(Body body) {
  // The child is a copy of the test process, so it must leave through _exit: a normal return would
  // go on running the tests, and exit would flush the output buffers inherited from the parent.
  pid_t pid = ::fork();
  if (pid == 0) {
    int code = 1;
    try {
      code = body() ? 0 : 1;
    } catch (...) {
      // An exception gets its own code, which tells it from a body that returned false (1).
      code = 2;
    }
    ::_exit(code);
  }
  return pid;
}

// Waits for the child and folds both kinds of ending into one number: exit codes are 0 to 255,
// while death by a signal gives the negative signal number, so SIGKILL reads as -9.
int exitCode(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(LocalStoreTest, KeepsMembersOfEveryKindPerSiteAndPathInFirstSetOrder) {
  {
    LocalStore store(file);
    // The byte 255 is not valid UTF-8, so the value comes back whole only if it is kept as bytes
    // and not as text.
    auto bytes = make<ByteArray>(std::vector<uint8_t>{1, 2, 255});
    store.set("game", "/", "name", Value("勇者"));
    store.set("game", "/", "level", Value(12));
    store.set("game", "/", "bag", Value(Array::of({Value(1), Value("sword")})));
    store.set("game", "/", "raw", Value(bytes));
    store.set("game", "/", "name", Value("英雄"));  // an update keeps the member's place
    store.set("other", "/", "name", Value("x"));
    store.set("game", "/slot2", "name", Value("y"));
  }
  LocalStore store(file);  // everything was committed to the file
  // The members were saved under "/" and are read under "", which must name the same path. The
  // "/slot2" and "other" entries must not show up among the keys.
  Ref<PlainObject> members = store.members("game", "");
  EXPECT_EQ(members->keys(), (std::vector<std::string>{"name", "level", "bag", "raw"}));
  EXPECT_EQ(members->get("name").toString(), "英雄");
  EXPECT_EQ(members->get("level").toNumber(), 12);
  EXPECT_EQ(members->get("bag").toString(), "1,sword");
  auto raw = members->get("raw").as<ByteArray>();
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->bytes(), (std::vector<uint8_t>{1, 2, 255}));
  EXPECT_EQ(store.get("other", "/", "name").toString(), "x");
  // Saved as "/slot2" and asked for as "slot2/": both become "/slot2".
  EXPECT_EQ(store.get("game", "slot2/", "name").toString(), "y");
  EXPECT_TRUE(store.get("game", "/", "missing").isUndefined());
}

TEST_F(LocalStoreTest, RootPathSpellingsNameOneStore) {
  for (const char* path : {"", "/", "//"}) EXPECT_EQ(LocalStore::canonicalPath(path), "/");
  // One leading slash is added and the trailing one dropped.
  EXPECT_EQ(LocalStore::canonicalPath("a/b/"), "/a/b");
  LocalStore store(file);
  store.set("s", "", "n", Value(1));
  EXPECT_EQ(store.get("s", "/", "n").toNumber(), 1);
}

TEST_F(LocalStoreTest, RemovesOneMemberOrClearsTheSite) {
  LocalStore store(file);
  for (const char* n : {"a", "b", "c"}) store.set("s", "/", n, Value(n));
  store.set("t", "/", "a", Value(1));
  EXPECT_TRUE(store.remove("s", "/", "b"));
  // The second removal finds no row left, and the result tells the caller so.
  EXPECT_FALSE(store.remove("s", "/", "b"));
  EXPECT_EQ(store.members("s", "/")->keys(), (std::vector<std::string>{"a", "c"}));
  store.clear("s", "/");
  EXPECT_EQ(store.members("s", "/")->size(), 0u);
  EXPECT_EQ(store.get("t", "/", "a").toNumber(), 1) << "other sites stay";
}

TEST_F(LocalStoreTest, DamagedDatabaseIsReportedAndLeftAsItWas) {
  testsupport::TempDir other;
  // A SQLite database starts with a fixed header string, which these 8192 bytes lack, so opening
  // must fail.
  const std::string garbage(8192, 'x');
  std::filesystem::path damaged = other.put("local-store.sqlite", garbage);
  try {
    LocalStore store(damaged);
    FAIL() << "a damaged store opened";
  } catch (const IOError& e) {
    EXPECT_NE(e.message().find("damaged"), std::string::npos) << e.message();
    EXPECT_NE(e.message().find(damaged.string()), std::string::npos);
  }
  // Compares the whole content, since an open that recreated or repaired the file would destroy
  // what a user might still rescue.
  EXPECT_EQ(other.read("local-store.sqlite"), garbage);
}

TEST_F(LocalStoreTest, RefusesAWriteWhenTheDiskLacksTheRequestedRoom) {
  LocalStore store(file);
  // The last argument is the room asked for in bytes. 2^62 is 4 EiB, more than a disk offers, so
  // the call must throw before the member is stored, which the next line checks.
  EXPECT_THROW(store.set("s", "/", "n", Value(1), uint64_t(1) << 62), IOError);
  EXPECT_TRUE(store.get("s", "/", "n").isUndefined());
  store.set("s", "/", "n", Value(1), 1);
  EXPECT_EQ(store.get("s", "/", "n").toNumber(), 1);
}

TEST_F(LocalStoreTest, SharedStoreFollowsTheStorageDirectory) {
  std::filesystem::path before = File::storageDirectoryPath();
  File::setStorageDirectoryPath(dir / "a");
  // The shared store is asked for anew after each change of directory, because it has to match the
  // directory set at that moment: "b" shows no member, and going back to "a" finds the saved one.
  LocalStore::shared().set("s", "/", "n", Value("a"));
  File::setStorageDirectoryPath(dir / "b");
  EXPECT_TRUE(LocalStore::shared().get("s", "/", "n").isUndefined());
  File::setStorageDirectoryPath(dir / "a");
  EXPECT_EQ(LocalStore::shared().get("s", "/", "n").toString(), "a");
  EXPECT_TRUE(std::filesystem::exists(dir / "a" / std::string(LocalStore::FILE_NAME)));
  // The storage directory is a process-wide setting, so it is put back for the tests that follow.
  File::setStorageDirectoryPath(before);
}

TEST_F(LocalStoreTest, TheSqliteCommandReadsTheMembers) {
  {
    LocalStore store(file);
    store.set("game", "/", "level", Value(3));
    store.set("game", "/", "name", Value("abc"));
  }
  std::string command = "sqlite3 '" + file.string() +
                        "' \"SELECT site || ':' || path || ':' || name FROM members ORDER BY rowid;"
                        " PRAGMA journal_mode;\"";
  FILE* out = ::popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string text;
  char buffer[256];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
  // The shell's exit status is not zero when the command is not installed or the query fails.
  ASSERT_EQ(::pclose(out), 0);
  EXPECT_EQ(text, "game:/:level\ngame:/:name\nwal\n");
}

TEST_F(LocalStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
  // The temporary store closes at the end of this statement, so no open connection crosses the
  // forks; SQLite does not allow a connection to be carried into a child.
  LocalStore(file).set("s", "/", "init", Value(true));  // both children open an existing file
  constexpr int COUNT = 150;
  auto writer = [&](std::string tag) {
    return spawn([=, this] {
      LocalStore store(file);
      for (int i = 0; i < COUNT; ++i) {
        store.set("s", "/", tag + std::to_string(i), Value(i));
        // Both children keep overwriting this one member, so they compete for the same row as well
        // as for the file.
        store.set("s", "/", "shared", Value(tag));
      }
      return true;
    });
  };
  pid_t a = writer("a");
  pid_t b = writer("b");
  EXPECT_EQ(exitCode(a), 0);
  EXPECT_EQ(exitCode(b), 0);
  LocalStore store(file);
  Ref<PlainObject> members = store.members("s", "/");
  // 2 * 150 numbered members, plus "init" and "shared", make 302. A write dropped because the
  // other process held the lock would lower the count.
  EXPECT_EQ(members->size(), size_t(2 * COUNT + 2));
  for (int i = 0; i < COUNT; ++i) {
    EXPECT_EQ(members->get("a" + std::to_string(i)).toInt32(), i);
    EXPECT_EQ(members->get("b" + std::to_string(i)).toInt32(), i);
  }
  // Which child wrote last depends on scheduling, so either tag is right.
  std::string last = members->get("shared").toString();
  EXPECT_TRUE(last == "a" || last == "b") << last;
}

TEST_F(LocalStoreTest, KillDuringASaveLeavesTheMemberOldOrNew) {
  // Each version is a large array of one repeated number, so a mix of two versions shows.
  auto version = [](int n) {
    auto array = make<Array>();
    for (int i = 0; i < 20000; ++i) array->push(Value(n));
    return Value(array);
  };
  // Version 0 is in the file before the child starts, so reading a 0 at the end would mean that a
  // committed save was lost.
  LocalStore(file).set("s", "/", "big", version(0));
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = spawn([&] {
    LocalStore store(file);
    for (int n = 1;; ++n) {
      store.set("s", "/", "big", version(n));
      // The byte goes out only after the first set has returned, so version 1 is committed by the
      // time the parent reads it.
      if (n == 1) (void)!::write(ready[1], "x", 1);
    }
    // The loop never ends; this return only gives the lambda the bool result that spawn tests.
    return true;
  });
  char signal = 0;
  ASSERT_EQ(::read(ready[0], &signal, 1), 1);  // the child has committed once and writes on
  ::kill(child, SIGKILL);
  // Confirms that the signal ended the child, and not an exception (2) or a normal exit.
  EXPECT_EQ(exitCode(child), -SIGKILL);
  ::close(ready[0]);
  ::close(ready[1]);

  LocalStore store(file);
  auto array = store.get("s", "/", "big").as<Array>();
  ASSERT_TRUE(array);
  ASSERT_EQ(array->length(), 20000u);
  int n = array->get(0).toInt32();
  // The kill can land in any later save, so the exact version is unknown, but it is at least the
  // one announced through the pipe.
  EXPECT_GE(n, 1);
  for (uint32_t i = 0; i < array->length(); ++i) ASSERT_EQ(array->get(i).toInt32(), n) << i;
}

}  // namespace
}  // namespace rt
