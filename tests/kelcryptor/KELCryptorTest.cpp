// Hashed names of protected content files and the reading of a packaged or stored one.
#include "kelcryptor/KELCryptor.h"

#include <gtest/gtest.h>

#include "kelloader/center/KelUpdateCenter.h"
#include "rt/io/File.h"
#include "support/TempDir.h"
#include "vfw/utils/core/Singleton.h"

namespace kelcryptor {
namespace {

// MD5 of "data/a.txt" and of "/data/a.txt" (md5sum).
constexpr const char* kHash = "8a6c89adf870b3ba3f186eccd6a28282";
constexpr const char* kSlashHash = "e5197d396ac035e03114a12207bf78b6";

TEST(KELCryptor, GetHashSrcHashesThePathAsGivenAndKeepsTheStoragePrefix) {
  EXPECT_EQ(KELCryptor::getHashSrc("data/a.txt"), std::string("codes/") + kHash);
  EXPECT_EQ(KELCryptor::getHashSrc("app-storage:/data/a.txt"),
            std::string("app-storage:/codes/") + kHash);
  EXPECT_EQ(KELCryptor::getHashSrc("/data/a.txt"), std::string("codes/") + kSlashHash);
  // After getUpdateSrc: the stored copy for a recorded file, the packaged one otherwise.
  EXPECT_EQ(KELCryptor::getHashSrc(kelloader::center::KelUpdateCenter::getUpdateSrc("/data/a.txt")),
            std::string("codes/") + kHash);
}

struct HashedFiles : ::testing::Test {
  testsupport::TempDir app;
  testsupport::TempDir storage;
  void SetUp() override {
    rt::File::setApplicationDirectoryPath(app.path());
    rt::File::setStorageDirectoryPath(storage.path());
  }
  void TearDown() override { vfw::utils::core::Singleton::removeAll(); }
};

TEST_F(HashedFiles, GetHashSrcBytesReadsWithAndWithoutTheLeadingSlash) {
  app.put(std::string("codes/") + kHash, "packaged");
  storage.put(std::string("codes/") + kHash, "stored");
  for (const char* path : {"data/a.txt", "/data/a.txt"}) {
    auto bytes = KELCryptor::getHashSrcBytes(path);
    ASSERT_TRUE(bytes) << path;
    EXPECT_EQ(bytes->toString(), "packaged") << path;
  }
  auto stored = KELCryptor::getHashSrcBytes("app-storage:/data/a.txt");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->toString(), "stored");
  EXPECT_FALSE(KELCryptor::getHashSrcBytes("data/missing.txt"));
  EXPECT_FALSE(KELCryptor::getHashSrcBytes("app-storage:/data/missing.txt"));
}

}  // namespace
}  // namespace kelcryptor
