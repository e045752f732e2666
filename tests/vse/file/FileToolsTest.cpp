/*
 * Checks the silent file helpers, which save, read, list and back up without a dialog, against a
 * temporary folder. The fixture points the application and storage folders into it and creates
 * only the storage folder. Tests write through the helpers, then read back either through them or
 * straight from the disk, so that a matching error in writing and reading would show. The tests
 * for backups and well-known folders change process-wide state such as the clock, the time zone or
 * the phone switch, and put it back at their end.
 */
#include "vse/file/FileTools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "common/utils/MobiTools.h"
#include "rt/codec/ImageCodec.h"
#include "rt/core/Date.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "support/TempDir.h"
#include "vfw/utils/json/Json.h"

namespace {

using rt::File;
using vse::file::FileTools;

// Joins the paths relative to base with single spaces, in the order given, so comparing the result
// also checks the order. An empty list gives an empty string.
std::string names(const std::vector<rt::Ref<File>>& files, const File& base) {
  std::string out;
  for (const auto& f : files) out += (out.empty() ? "" : " ") + base.getRelativePath(*f);
  return out;
}

class FileToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    File::setApplicationDirectoryPath(tmp / "app");
    File::setStorageDirectoryPath(tmp / "storage");
    storage = File::applicationStorageDirectory();
    storage->createDirectory();
  }
  testsupport::TempDir tmp;
  rt::Ref<File> storage;
};

TEST_F(FileToolsTest, TextSavesGoIntoFoldersOrOntoFiles) {
  FileTools::silentSaveTextFile(*storage, "版本 1",
                                "new/dir/version.txt");          // missing folders are made
  EXPECT_EQ(tmp.read("storage/new/dir/version.txt"), "版本 1");  // no byte-order mark or length
  auto file = storage->resolvePath("plain.txt");
  // plain.txt does not exist yet, and is still taken as the file to write; the name argument
  // counts only when the target is a folder.
  FileTools::silentSaveTextFile(*file, "on the file", "ignored.txt");
  EXPECT_EQ(FileTools::readFileText(*file), "on the file");
  EXPECT_FALSE(storage->resolvePath("ignored.txt")->exists());
  // The new text is shorter (8 characters after 11), so leftovers of the old content would show.
  FileTools::silentSaveTextFile(*file, "replaced");
  EXPECT_EQ(FileTools::readFileText(*file), "replaced");
}

TEST_F(FileToolsTest, BytesAreSavedFromTheFirstWhateverThePosition) {
  auto data = rt::ByteArray::fromText("abcdef");
  // With the position at the end, a write starting from it would save nothing; all six bytes are
  // expected.
  data->setPosition(data->length());
  auto file = storage->resolvePath("codes/x.bin");
  FileTools::silentSaveBytes(*file, *data);
  auto back = FileTools::readFileBytes(*file);
  EXPECT_EQ(back->toString(), "abcdef");
  // The bytes come back rewound, ready to be read from the start.
  EXPECT_EQ(back->position(), 0u);
}

TEST_F(FileToolsTest, ObjectsRoundTripAsCompactJson) {
  auto o = rt::make<rt::PlainObject>();
  o->set("ver", rt::Value(3));
  // An undefined member is left out of the JSON, as the exact text below shows.
  o->set("skip", rt::Value());
  FileTools::silentSaveObject(*storage, rt::Value(o), "version.json");
  EXPECT_EQ(tmp.read("storage/version.json"), R"({"ver":3})");
  EXPECT_EQ(FileTools::readFileObject(*storage->resolvePath("version.json"))
                .as<rt::PlainObject>()
                ->get("ver")
                .toInt32(),
            3);
}

TEST_F(FileToolsTest, ErrorsOfTheLayersBelowReachTheCaller) {
  // Cut off after the colon, so the file can be read but not parsed: this must surface as a
  // SyntaxError, whereas file trouble surfaces as an IOError.
  tmp.put("storage/bad.json", "{\"ver\":");
  EXPECT_THROW(FileTools::readFileObject(*storage->resolvePath("bad.json")), rt::SyntaxError);
  EXPECT_THROW(FileTools::readFileText(*storage->resolvePath("missing.txt")), rt::IOError);
  EXPECT_THROW(FileTools::silentSaveTextFile(*File::applicationDirectory(), "x", "version.json"),
               rt::IOError);
  EXPECT_THROW(FileTools::silentSaveTextFile(*storage, "x", ""),
               rt::IOError);  // the folder itself is no file
}

TEST_F(FileToolsTest, FolderCreationListingAndContainment) {
  auto made = FileTools::silentSaveDirector(*storage, "a/b");
  EXPECT_TRUE(made->isDirectory());
  // Without a name the folder itself is meant, and it is no error that it already exists.
  EXPECT_EQ(FileTools::silentSaveDirector(*made)->url(), made->url());
  EXPECT_TRUE(FileTools::findAllFile(*made).empty());

  // Created in a different order from the one expected below, at several depths. The listing
  // descends into subfolders and names files only, never the folders.
  tmp.put("storage/a/z.txt", "");
  tmp.put("storage/a/b/c/deep.txt", "");
  tmp.put("storage/a/b/m.txt", "");
  tmp.put("storage/top.txt", "");
  EXPECT_EQ(names(FileTools::findAllFile(*storage), *storage),
            "a/b/c/deep.txt a/b/m.txt a/z.txt top.txt");

  EXPECT_TRUE(FileTools::containsFile(*storage, *storage->resolvePath("a/b/m.txt")));
  EXPECT_FALSE(FileTools::containsFile(*made, *storage->resolvePath("a/z.txt")));
  // A folder does not count as contained in itself.
  EXPECT_FALSE(FileTools::containsFile(*made, *made));
}

TEST_F(FileToolsTest, BackupsAreNamedByTimeAndCounter) {
  const char* tz = std::getenv("TZ");
  // Copied at once, because the setenv below may invalidate the pointer from getenv. Afterwards tz
  // serves only to tell whether the variable was set.
  std::string savedTz = tz ? tz : "";
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the changed TZ.
  tzset();
  auto savedClock = rt::Date::setTimeSource([] {
    // The month counts from zero, so 4 appears as 5 in the names. Hour and minute are padded to 09
    // and 07, month and day are not, and the 30 seconds do not appear.
    return rt::Date::utcTime({2024, 4, 3, 0, 9, 7, 30, 0});
  });
  FileTools::autoBakCount = 0;

  auto file = storage->resolvePath("updateFiles.kel");
  FileTools::silentSaveTextFile(*file, "record");
  const std::string root = storage->url() + "/";
  // Takes counter 0; the next call takes 1 and puts "pre" between the file name and ".bak".
  FileTools::bakFile(*file, root);
  FileTools::bakFile(*file, root, "pre");
  FileTools::silentSaveTextFile(*file, "changed");
  // With the clock standing still, only the counter keeps names apart. Setting it back to 0 forces
  // the first name again.
  FileTools::autoBakCount = 0;
  FileTools::bakFile(*file, root);  // same name as the first: replaced

  EXPECT_EQ(FileTools::autoBakCount, 1);
  EXPECT_EQ(names(FileTools::findAllFile(*storage->resolvePath("autoBackupFiles")), *storage),
            "autoBackupFiles/updateFiles.kel.bak_2024_5_3_09_07_0 "
            "autoBackupFiles/updateFiles.kel.pre.bak_2024_5_3_09_07_1");
  EXPECT_EQ(tmp.read("storage/autoBackupFiles/updateFiles.kel.bak_2024_5_3_09_07_0"), "changed");

  // The checks above are EXPECTs, so a failed one still reaches this restoring.
  rt::Date::setTimeSource(savedClock);
  if (tz)
    setenv("TZ", savedTz.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST_F(FileToolsTest, WellKnownFoldersArePlatformHandlesOnlyOnAPhone) {
  const int saved = common::utils::MobiTools::_isMobi;
  for (int phone : {1, 0}) {
    common::utils::MobiTools::_isMobi = phone;
    // The handle kind follows the phone switch, but the storage path behind it stays the same.
    for (const auto& dir :
         {FileTools::applicationDirectory(), FileTools::applicationStorageDirectory()})
      EXPECT_EQ(dir->isUrlBased(), phone == 1) << dir->url();
    EXPECT_EQ(FileTools::applicationStorageDirectory()->path(), tmp / "storage");
  }
  common::utils::MobiTools::_isMobi = saved;
  EXPECT_EQ(FileTools::fullPath(*storage)->nativePath(), storage->nativePath());
  EXPECT_FALSE(FileTools::fullPath(*storage)->isUrlBased());
  EXPECT_FALSE(FileTools::desktopDirectory()->isUrlBased());
  EXPECT_EQ(FileTools::documentsDirectory()->parent()->path(), FileTools::userDirectory()->path());
}

TEST_F(FileToolsTest, PicturesAreSavedAsPngFiles) {
  auto bitmap = rt::make<rt::BitmapData>(3, 2, true, 0x00000000);
  // The two marked pixels sit in opposite corners of a 3 by 2 picture, so swapped axes or a
  // flipped row order would be noticed.
  bitmap->setPixel32(0, 0, 0xFF112233);
  bitmap->setPixel32(2, 1, 0x80FF0000);
  FileTools::silentSavePNGFile(*storage, *bitmap, "shots/s.png");
  auto bytes = FileTools::readFileBytes(*storage->resolvePath("shots/s.png"));
  rt::Image image = rt::decodePng(bytes->bytes());
  // ASSERTs, so that no pixel is read from a picture of the wrong size.
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  EXPECT_EQ(image.pixel(0, 0), 0xFF112233u);
  EXPECT_EQ(image.pixel(1, 0), 0x00000000u);
  // Shifting by 24 leaves only the alpha; the colour of the half-transparent pixel is not
  // compared.
  EXPECT_EQ(image.pixel(2, 1) >> 24, 0x80u);
}

}  // namespace
