// Local saves: the two back ends behind the auto operations, the path rules of the mode switch,
// refused save names, the unset site, and failures of the store and of removals.
#include "vfw/utils/Saver.h"

#include <gtest/gtest.h>

#include "common/center/ParaCenter.h"
#include "rt/amf/Amf3.h"
#include "rt/core/Array.h"
#include "rt/core/ByteArray.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "rt/io/File.h"
#include "rt/store/LocalStore.h"
#include "support/TempDir.h"
#include "vfw/utils/ObjectUtil.h"
#include "vfw/utils/core/global.h"
#include "vse/file/FileTools.h"

namespace {

using rt::File;
using rt::Value;
using vfw::utils::Saver;

// Gives each test its own storage directory and resets the site, path and shared values. The auto
// mode is not reset, so a test that switches to mode 2 has to switch back to 1 before it ends.
class SaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    File::setStorageDirectoryPath(tmp / "storage");
    Saver::GLOBAL_SITE = "game";
    Saver::GLOBAL_PATH = "/";
    vfw::utils::core::global().clear();
  }
  // These are statics that outlive the fixture, so a site left set here would reach tests outside
  // this class.
  void TearDown() override {
    Saver::GLOBAL_SITE.reset();
    Saver::GLOBAL_PATH = "/";
  }
  // The storage directory's entries other than the local store's own files.
  std::vector<std::string> saveFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp / "storage")) {
      std::string name = entry.path().filename().string();
      // Compares only the start of the name, so side files that the store names after its main
      // file are left out as well.
      if (name.rfind(rt::LocalStore::FILE_NAME, 0) != 0) names.push_back(name);
    }
    return names;
  }
  // Nests an array with non-ASCII text inside an object, so a round trip has to keep structure and
  // encoding. Each call builds a new object, which is why tests compare by content.
  static Value record() {
    return Value(
        rt::PlainObject::of({{"hp", Value(30)}, {"bag", Value(rt::Array::of({Value("剑")}))}}));
  }
  testsupport::TempDir tmp;
};

TEST_F(SaverTest, FirstModeSwitchTurnsTheRootPathIntoTheEmptyPrefix) {
  // Runs first in the process (statics start fresh): the store path "" and "/" are one store, so
  // a switch of mode never hides what was saved before it.
  Saver::saveAuto("early", Value(1));
  Saver::setAutoMode(2);
  EXPECT_EQ(Saver::GLOBAL_PATH, "");
  Saver::setAutoMode(1);
  EXPECT_EQ(Saver::GLOBAL_PATH, "");
  // The value was saved under "/" and is read under "", and must still be found.
  EXPECT_EQ(Saver::getAuto("early").toInt32(), 1);
  // Puts the root path back by hand to see whether a later switch rewrites it again.
  Saver::GLOBAL_PATH = "/";
  Saver::setAutoMode(2);
  EXPECT_EQ(Saver::GLOBAL_PATH, "/") << "only the first switch rewrites the path";
  Saver::setAutoMode(1);
}

TEST_F(SaverTest, FileModeRoundTripsValuesInStorageFiles) {
  Saver::setAutoMode(2);
  Saver::GLOBAL_PATH = "";
  // Raw bytes are stored as a value like any other and must come back as a byte array, not as
  // text.
  auto bytes = rt::make<rt::ByteArray>(std::vector<uint8_t>{7, 8});
  Saver::saveAuto("profile", record());
  Saver::saveAuto("raw", Value(bytes));
  EXPECT_TRUE(vfw::utils::ObjectUtil::equals(Saver::getAuto("profile"), record()));
  EXPECT_EQ(Saver::getAuto("raw").as<rt::ByteArray>()->bytes(), bytes->bytes());
  // A missing file reads as null, whereas a missing name in the local store reads as undefined.
  EXPECT_TRUE(Saver::getAuto("never").isNull());
  // The file holds exactly the value's encoding, directly in the storage directory.
  rt::ByteArray file(File("app-storage:/profile").readBytes());
  EXPECT_EQ(file.bytes(), rt::amf3Encode(record())->bytes());

  // The path is put directly in front of the name, so it needs its own closing slash: "saves/" and
  // "slot" give "saves/slot". The folder does not have to exist before the save.
  Saver::GLOBAL_PATH = "saves/";
  Saver::saveAuto("slot", Value("a"));
  EXPECT_TRUE(File("app-storage:/saves/slot").exists());
  Saver::removeAuto("slot");
  EXPECT_FALSE(File("app-storage:/saves/slot").exists());
  Saver::setAutoMode(1);
}

TEST_F(SaverTest, RemoveWithoutANameEmptiesTheStore) {
  for (const char* n : {"a", "b", "c"}) Saver::save("s", n, Value(n));
  Saver::save("other", "a", Value(1));
  // The argument order differs between the calls: remove takes site, path and name, while save
  // takes site, name and value. Leaving out the name clears the whole site, so a swapped argument
  // can delete more than intended.
  Saver::remove("s", "/", "b");
  EXPECT_TRUE(Saver::get("s", "b").isUndefined());
  EXPECT_EQ(Saver::get("s", "a").toString(), "a");
  Saver::remove("s");
  EXPECT_TRUE(Saver::get("s", "a").isUndefined());
  EXPECT_TRUE(Saver::get("s", "c").isUndefined());
  // Sites are separate stores; emptying one must not touch a value of the same name in another.
  EXPECT_EQ(Saver::get("other", "a").toInt32(), 1);
}

TEST_F(SaverTest, ExportReadsTheStoreInEitherModeAndImportSavesInOrder) {
  Saver::GLOBAL_PATH = "";
  Saver::saveAuto("level", Value(3));
  Saver::saveAuto("name", Value("勇者"));
  Saver::setAutoMode(2);
  // Goes to a file and not to the local store, so it must be absent from the export below,
  // although mode 2 is active.
  Saver::saveAuto("fileOnly", Value(true));
  Value exported = Saver::exportDataAuto();
  auto* members = exported.asPtr<rt::PlainObject>();
  ASSERT_NE(members, nullptr);
  // The keys are compared as a list because their order counts too: import saves the members in
  // this order.
  EXPECT_EQ(members->keys(), (std::vector<std::string>{"level", "name"}));

  // Unlike export, import follows the current mode, so exporting and importing in mode 2 carries
  // the store's values over into files.
  Saver::importDataAuto(exported);  // into files now
  EXPECT_EQ(Saver::fileGet("name").toString(), "勇者");
  EXPECT_EQ(Saver::fileGet("level").toInt32(), 3);
  Saver::setAutoMode(1);
}

TEST_F(SaverTest, FileRemoveTakesTheRootPathAsTheEmptyPrefix) {
  for (const char* path : {"/", ""}) {
    Saver::fileSave("x", Value(1));
    ASSERT_TRUE(File("app-storage:/x").exists());
    // The file operations take their path in different places: fileRemove has it first, fileSave
    // and fileGet have it last.
    Saver::fileRemove(path, "x");
    EXPECT_FALSE(File("app-storage:/x").exists()) << "path \"" << path << "\"";
  }
  Saver::fileRemove("", "x");  // a missing file is no failure
}

TEST_F(SaverTest, SaveNamesOutsideTheStorageDirectoryAreRefused) {
  // A legitimate save made beforehand, so the final listing shows both that nothing was added and
  // that nothing was removed.
  Saver::fileSave("keep", Value(1));
  struct Case {
    const char* path;
    const char* name;
  };
  // The cases climb out directly or after entering a folder, climb through the path instead of the
  // name, use absolute paths, or carry a scheme. "a/../../escape" goes one level in and two up, so
  // checking only the start of a name would miss it. A scheme is refused even where it points to
  // the storage directory, and so is an empty name.
  for (Case c : {Case{"", "../escape"}, Case{"", "a/../../escape"}, Case{"../", "escape"},
                 Case{"", "/tmp/escape"}, Case{"/tmp/", "escape"}, Case{"", "file:escape"},
                 Case{"app-storage:/", "x"}, Case{"", ""}}) {
    SCOPED_TRACE(std::string(c.path) + c.name);
    // Save, get and remove must all refuse the same names, since reading or deleting outside the
    // directory is as harmful as writing there.
    EXPECT_THROW(Saver::fileSave(c.name, Value(1), c.path), rt::ArgumentError);
    EXPECT_THROW(Saver::fileGet(c.name, c.path), rt::ArgumentError);
    EXPECT_THROW(Saver::fileRemove(c.path, c.name), rt::ArgumentError);
  }
  EXPECT_EQ(saveFiles(), std::vector<std::string>{"keep"});
  // This is where "../escape" would land, one level above the storage directory.
  EXPECT_FALSE(std::filesystem::exists(tmp / "escape"));
  // Names that only look odd stay inside.
  Saver::fileSave("a/./b..c", Value(2));
  // The single dot drops out and "b..c" is an ordinary name, so both spellings reach the same
  // file.
  EXPECT_EQ(Saver::fileGet("a/b..c").toInt32(), 2);
}

TEST_F(SaverTest, AnUnsetSiteFailsSavesAndReadsAsNull) {
  Saver::GLOBAL_SITE.reset();
  // Only the save raises an error, because its data would be lost silently. Reads give null and
  // the removal does nothing.
  EXPECT_THROW(Saver::saveAuto("x", Value(1)), rt::ArgumentError);
  EXPECT_TRUE(Saver::getAuto("x").isNull());
  EXPECT_TRUE(Saver::exportDataAuto().isNull());
  Saver::removeAuto("x");

  Saver::setGlobalSite();  // the parameter is not set either
  EXPECT_FALSE(Saver::GLOBAL_SITE.has_value());
  // Without an argument the site comes from this parameter; a name passed in takes precedence over
  // it.
  common::center::ParaCenter::setValue("setting.autoSaveName", Value("hero1"), false);
  Saver::setGlobalSite();
  EXPECT_EQ(Saver::GLOBAL_SITE, "hero1");
  Saver::setGlobalSite("named");
  EXPECT_EQ(Saver::GLOBAL_SITE, "named");
}

TEST_F(SaverTest, ADamagedStoreFailsSavesAndReadsAsNull) {
  const std::string garbage(4096, '#');
  // The bad file is put in place before the store is first used in this directory.
  tmp.put("storage/" + std::string(rt::LocalStore::FILE_NAME), garbage);
  rt::TraceCapture trace;
  EXPECT_TRUE(Saver::get("game", "x").isNull());
  EXPECT_TRUE(trace.contains("damaged"));
  // A write must fail here: starting a new store would overwrite data that might still be
  // recovered. The last check confirms that the file was left byte for byte as it was.
  EXPECT_THROW(Saver::save("game", "x", Value(1)), rt::IOError);
  EXPECT_THROW(Saver::remove("game"), rt::IOError);
  EXPECT_EQ(tmp.read("storage/" + std::string(rt::LocalStore::FILE_NAME)), garbage);
}

TEST_F(SaverTest, AFailedRemovalIsReportedAndNotRaised) {
  std::filesystem::create_directories(tmp / "storage" / "stuck");  // a folder cannot be unlinked
  // Without a pop-up stack to show the dialog, the failure goes to the trace log.
  rt::TraceCapture trace;
  // The caller must not see an exception from a removal; the failure is only shown or logged.
  EXPECT_NO_THROW(Saver::fileRemove("", "stuck"));
  EXPECT_TRUE(trace.contains("删除错误 无法删除文件stuck："));
}

}  // namespace
