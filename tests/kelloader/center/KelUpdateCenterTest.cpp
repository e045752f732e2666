// The content path rules of the update state, over a package folder and a storage folder.
#include "kelloader/center/KelUpdateCenter.h"

#include <gtest/gtest.h>

#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/io/File.h"
#include "support/TempDir.h"
#include "vfw/utils/core/Singleton.h"

namespace kelloader::center {
namespace {

// Paths starting with "app-storage:/" resolve in the storage folder and plain relative ones in the
// package folder, so both are pointed at temporary folders.
struct UpdatePaths : ::testing::Test {
  testsupport::TempDir app;
  testsupport::TempDir storage;
  rt::Ref<KelUpdateCenter> center;

  void SetUp() override {
    rt::File::setApplicationDirectoryPath(app.path());
    rt::File::setStorageDirectoryPath(storage.path());
    center = KelUpdateCenter::getIns();
  }
  void TearDown() override {
    // The fixture's own reference goes before the singletons are removed, so the next test's
    // getIns() starts without these records.
    center = nullptr;
    vfw::utils::core::Singleton::removeAll();
  }
  // Records a download under `key`, as the update flow does.
  void record(const std::string& key, const std::string& src, const char* type = nullptr) {
    // The key and the entry's src are separate so that a test can make them differ; without a type
    // the member is absent, not null.
    auto entry = rt::PlainObject::of({{"src", src}, {"ver", 2}});
    if (type) entry->set("type", type);
    center->updateFiles->set(key, entry);
  }
};

TEST_F(UpdatePaths, GetUpdateSrcPrefersRecordedFilesAndDropsOneLeadingSlash) {
  record("ui/a.swf", "ui/a.swf");
  center->updateFiles->set("ui/gone.swf", rt::Value::null());
  // In the last case "//ui/a.swf" loses one slash and becomes "/ui/a.swf", which is not a recorded
  // key, so it gets no storage prefix.
  const std::pair<const char*, const char*> cases[] = {
      {"/ui/a.swf", "app-storage:/ui/a.swf"},
      {"ui/a.swf", "app-storage:/ui/a.swf"},
      {"/ui/b.swf", "ui/b.swf"},
      {"ui/gone.swf", "ui/gone.swf"},  // a null record is no record
      {"//ui/a.swf", "/ui/a.swf"},     // only one slash goes
  };
  for (const auto& [src, expected] : cases) EXPECT_EQ(KelUpdateCenter::getUpdateSrc(src), expected);
  // Unlike getUpdateSrc, checkSrc looks the name up as given, so a leading slash makes a recorded
  // file count as unrecorded.
  EXPECT_TRUE(KelUpdateCenter::checkSrc("ui/a.swf"));
  EXPECT_FALSE(KelUpdateCenter::checkSrc("/ui/a.swf"));
  EXPECT_FALSE(KelUpdateCenter::checkSrc("ui/gone.swf"));
}

TEST_F(UpdatePaths, ConfigRecordsMapTheirKeyToTheStorageCopyOfTheirSrc) {
  record("config.xml", "cfg/config_v2.xml", "config");  // name differs from src
  record("ui/a.swf", "ui/a.swf");                       // no type: never a config
  record("b.txt", "b.txt", "text");
  auto lib = center->getConfigSrcHackLib();
  EXPECT_EQ(lib->keys(), std::vector<std::string>{"config.xml"});
  EXPECT_EQ(lib->get("config.xml").toString(), "app-storage:/cfg/config_v2.xml");
  // getUpdateSrc builds the path from the key, while the config map uses the entry's src. For this
  // record they give different files, so one cannot replace the other.
  EXPECT_EQ(KelUpdateCenter::getUpdateSrc("config.xml"), "app-storage:/config.xml");
}

TEST_F(UpdatePaths, ExistenceRulesPreferTheStorageCopy) {
  // Nothing is recorded in this test: these rules go by which files exist on disk, not by
  // updateFiles.
  app.put("data/only-packaged.txt", "p");
  app.put("data/both.txt", "p");
  storage.put("data/both.txt", "s");
  EXPECT_EQ(KelUpdateCenter::getStorageSrcIfExist("data/only-packaged.txt"),
            "data/only-packaged.txt");
  EXPECT_EQ(KelUpdateCenter::getStorageSrcIfExist("data/both.txt"), "app-storage:/data/both.txt");
  EXPECT_EQ(KelUpdateCenter::getStorageFileIfExist("data/both.txt")->nativePath(),
            (storage / "data/both.txt").string());
  // A file found in neither folder still gives a File, with its package path, so a non-null result
  // does not prove that the file exists.
  EXPECT_EQ(KelUpdateCenter::getStorageFileIfExist("data/missing.txt")->nativePath(),
            (app / "data/missing.txt").string());
}

TEST_F(UpdatePaths, SwfSrcToBytesReadsTheUrlItIsGivenAndPassesErrorsOn) {
  storage.put("ui/a.swf", "stored");
  record("ui/a.swf", "ui/a.swf");
  auto bytes = KelUpdateCenter::swfSrcToBytes(KelUpdateCenter::getUpdateSrc("/ui/a.swf"));
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->toString(), "stored");
  // A native absolute path works as well as a storage URL; neither is looked up in the records
  // here, which is why getUpdateSrc is called first above.
  EXPECT_EQ(KelUpdateCenter::swfSrcToBytes((storage / "ui/a.swf").string())->toString(), "stored");
  EXPECT_THROW(KelUpdateCenter::swfSrcToBytes("app-storage:/ui/missing.swf"), rt::IOError);
}

}  // namespace
}  // namespace kelloader::center
