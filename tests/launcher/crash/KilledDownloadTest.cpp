// A download pass from a rate-limited nginx, with the launcher killed (SIGKILL) at random moments
// and started again each time. After every run each content file in storage is either absent or
// whole, the state files are valid, the version advances only with every file in place, and the
// last run reaches the main module. KEL_CRASH_RUNS sets the number of killed runs (default 20),
// KEL_CRASH_SEED the random seed (printed, so a failing run can be repeated).
#include <gtest/gtest.h>

#include <random>

#include "launcher/LauncherFixture.h"

namespace launchertest {
namespace {

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

class KilledDownload : public LauncherFixture {
 protected:
  KilledDownload() : LauncherFixture(rateLimited()) {}

  static testsupport::NginxOptions rateLimited() {
    testsupport::NginxOptions options;
    options.limitRate = "1m";
    return options;
  }

  // The content files: stored path -> the server's bytes.
  std::map<std::string, std::string> served() const {
    std::map<std::string, std::string> out;
    const rt::Ref<rt::Array> entries = list()->get("files").as<rt::Array>();
    for (const rt::Value& v : *entries) {
      auto e = v.as<rt::PlainObject>();
      const std::string src = e->get("src").toString();
      const std::string stored =
          e->get("crypto").looseEquals(rt::Value(true)) ? hashedName(src) : src;
      out[stored] = readFile(serverDir() / stored);
    }
    return out;
  }

  // Checks storage after a run; returns the number of leftover temporary files.
  int checkStorage(const std::map<std::string, std::string>& files) const {
    int temporaries = 0;
    for (const auto& e : fs::recursive_directory_iterator(storageDir())) {
      if (!e.is_regular_file()) continue;
      const std::string path = fs::relative(e.path(), storageDir()).generic_string();
      const std::string name = e.path().filename().string();
      if (auto it = files.find(path); it != files.end()) {
        EXPECT_EQ(readFile(e.path()).size(), it->second.size()) << path << " is partial";
        EXPECT_TRUE(readFile(e.path()) == it->second) << path << " differs from the server's copy";
      } else if ((name.starts_with(".") && name.find(".tmp-") != std::string::npos) ||
                 path.starts_with(".kel-downloads/")) {
        // An interrupted atomic write or download: a name that no content path can take.
        ++temporaries;
      } else {
        // The launcher's state, the device secret and the main module's local store.
        EXPECT_TRUE(path == "version.json" || path == "updateFiles.kel" ||
                    path == ".device-secret" || path.starts_with("local-store.sqlite"))
            << "unexpected file " << path;
      }
    }
    if (inStorage("updateFiles.kel")) {
      auto recorded = records();
      if (!recorded) {
        ADD_FAILURE() << "damaged record file: " << storageText("updateFiles.kel");
        return temporaries;
      }
      // A file is recorded only after it was written whole.
      for (const auto& [key, record] : recorded->members()) {
        const std::string src = record.as<rt::PlainObject>()->get("src").toString();
        EXPECT_TRUE(inStorage(src) || inStorage(hashedName(src)))
            << "recorded but missing: " << key;
      }
    }
    if (inStorage("version.json")) {
      EXPECT_EQ(storedVersion(), 2) << storageText("version.json");
      for (const auto& [path, bytes] : files)
        EXPECT_TRUE(inStorage(path)) << "version advanced without " << path;
      // ...and with every file recorded, since the record is written first.
      auto recorded = records();
      EXPECT_TRUE(recorded && recorded->members().size() == files.size())
          << storageText("updateFiles.kel");
    }
    return temporaries;
  }
};

TEST_F(KilledDownload, EveryFileIsWholeOrAbsentAndTheLastRunStartsTheGame) {
  // About 1.5 MB at 1 MB/s: a dozen small files, a protected one and one above the record
  // threshold.
  std::mt19937 bytes(7);
  auto noise = [&bytes](size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(bytes());
    return s;
  };
  for (int i = 0; i < 12; ++i)
    content.put("data/part" + std::to_string(i) + ".bin", noise(30000 + 1000 * i));
  content.put("data/big.bin", noise(1100000));
  content.put("data/secret.txt", noise(30000));
  content.put("publish.json", R"({"files":{"data/secret.txt":{"crypto":true}}})");
  publish(2);
  const auto files = served();

  const int runs = envInt("KEL_CRASH_RUNS", 20);
  const unsigned seed =
      static_cast<unsigned>(envInt("KEL_CRASH_SEED", static_cast<int>(std::random_device()())));
  std::printf("KilledDownload: %d runs, seed %u\n", runs, seed);
  std::mt19937 random(seed);
  // Mostly during the pass (about 1.2 s with the start), sometimes after it.
  std::uniform_real_distribution<double> killAt(20, 1300);
  int temporaries = 0, killed = 0, passes = 0;
  for (int run = 0; killed < runs && run < 3 * runs; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    ChildProcess child(launcherArgs("yes"), (work / "launcher.err").string());
    RunResult r = child.wait({}, 60000, killAt(random));
    if (r.signal == SIGKILL) ++killed;
    temporaries = checkStorage(files);
    if (HasFailure()) return;
    // After a complete pass the version goes back (as the reset does), so the next run replaces
    // every file again.
    if (inStorage("version.json") && storedVersion() == 2) {
      ++passes;
      fs::remove(storageDir() / "version.json");
    }
  }
  EXPECT_EQ(killed, runs);
  RunResult last = launch("yes");
  EXPECT_EQ(last.exitCode, 0) << trace();
  EXPECT_TRUE(last.hasLine("MAIN running"));
  checkStorage(files);
  for (const auto& [path, bytes] : files) EXPECT_TRUE(storageText(path) == bytes) << path;
  EXPECT_EQ(storedVersion(), 2);
  std::printf(
      "KilledDownload: %d runs killed, %d complete passes between them, %d temporary files left\n",
      killed, passes, temporaries);
}

}  // namespace
}  // namespace launchertest
