// A large download that a kill interrupts continues at the next start where it stopped (Range with
// If-Range, answered 206), and starts over when the server's file changed meanwhile (answered 200
// with the whole new file). The server is nginx, rate-limited so that the kill falls mid-file.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "launcher/LauncherFixture.h"
#include "rt/codec/Sha256.h"

namespace launchertest {
namespace {

constexpr size_t BIG = 3'000'000;  // three seconds at the server's rate

std::string noise(size_t n, unsigned seed) {
  std::mt19937 bytes(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(bytes());
  return s;
}

class Resume : public LauncherFixture {
 protected:
  Resume() : LauncherFixture(rateLimited()) {}

  static testsupport::NginxOptions rateLimited() {
    testsupport::NginxOptions options;
    options.limitRate = "1m";
    return options;
  }

  fs::path downloads() const { return storageDir() / ".kel-downloads"; }

  // Starts the pass and kills it after `ms` milliseconds; the partial download it leaves.
  fs::path killMidFile(double ms) {
    ChildProcess child(launcherArgs("yes"), (work / "launcher.err").string());
    EXPECT_EQ(child.wait({}, 60000, ms).signal, SIGKILL);
    fs::path partial;
    for (const auto& e : fs::directory_iterator(downloads()))
      if (e.path().extension() == ".part") partial = e.path();
    return partial;
  }

  // The statuses nginx answered for `uri`, in order.
  std::vector<int> statusesOf(const std::string& uri) const {
    std::vector<int> out;
    std::istringstream log(nginx.accessLog());
    for (std::string conn, status, logged; log >> conn >> status >> logged;)
      if (logged == uri) out.push_back(std::stoi(status));
    return out;
  }
};

TEST_F(Resume, AKilledDownloadContinuesWhereItStopped) {
  const std::string bytes = noise(BIG, 1);
  content.put("data/big.bin", bytes);
  publish(2);
  const fs::path partial = killMidFile(1500);
  ASSERT_FALSE(partial.empty());
  const uintmax_t kept = fs::file_size(partial);
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, BIG);
  fs::path validator = partial;
  validator += ".validator";
  EXPECT_TRUE(fs::exists(validator));

  RunResult r = launch("yes");
  EXPECT_EQ(r.exitCode, 0) << trace();
  EXPECT_TRUE(r.hasLine("MAIN running"));
  EXPECT_TRUE(storageText("data/big.bin") == bytes);
  EXPECT_EQ(statusesOf("/updateserver/android/data/big.bin"), (std::vector<int>{200, 206}));
  EXPECT_FALSE(fs::exists(downloads()));
}

TEST_F(Resume, AFileChangedOnTheServerSinceTheKillIsFetchedWhole) {
  content.put("data/big.bin", noise(BIG, 1));
  publish(2);
  ASSERT_FALSE(killMidFile(1500).empty());

  // Same size, other bytes and a later time: nginx's validator changes.
  const std::string changed = noise(BIG, 2);
  writeServerFile("data/big.bin", changed);
  fs::last_write_time(serverDir() / "data/big.bin",
                      fs::file_time_type::clock::now() + std::chrono::seconds(5));
  auto l = list();
  entryOf(*l, "data/big.bin")
      ->set("sha256", rt::Sha256::hexOf(std::span(reinterpret_cast<const uint8_t*>(changed.data()),
                                                  changed.size())));
  setList(rt::Value(l));

  RunResult r = launch("yes");
  EXPECT_EQ(r.exitCode, 0) << trace();
  EXPECT_TRUE(storageText("data/big.bin") == changed);
  EXPECT_EQ(statusesOf("/updateserver/android/data/big.bin"), (std::vector<int>{200, 200}));
}

}  // namespace
}  // namespace launchertest
