/*
 * Publishes small content folders with publish() and checks what lands in the output folder: the
 * version list, the stored files and the errors raised for bad input. Each test writes its content
 * and a publish.json with put(), builds its settings with options(), and reads the result back
 * through list(), entry() and read(). Several tests publish repeatedly to one output, since
 * versions and refusals only show against an earlier result. The work happens on real files in a
 * temporary folder that SetUp creates and TearDown removes.
 */
#include "publish/Publisher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "rt/codec/Digest.h"
#include "rt/codec/ImageCodec.h"
#include "rt/codec/Json.h"
#include "rt/codec/ProtectedPicture.h"
#include "rt/core/Array.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "vfw/utils/crypto/EncryptedText.h"

namespace tools::publish {
namespace {

namespace fs = std::filesystem;

class PublisherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs running at the same time apart. Anything
    // left by an aborted run under the same name is removed before the content folder is made.
    root = fs::temp_directory_path() /
           ("kel-publish-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "content");
  }
  void TearDown() override { fs::remove_all(root); }

  // Writing the same name again replaces the file, which is how tests change content or settings
  // between two publishes.
  void put(const std::string& src, const std::string& text) {
    fs::create_directories((root / "content" / src).parent_path());
    std::ofstream(root / "content" / src, std::ios::binary) << text;
  }
  // The previous folder is left unset here; a test that wants versions carried over must set it
  // itself.
  PublishOptions options(double version, const std::string& out) {
    PublishOptions o;
    o.content = root / "content";
    o.output = root / out;
    o.version = version;
    o.minVerUrl = "http://example.test/download";
    return o;
  }
  rt::Ref<rt::PlainObject> list(const std::string& out) {
    std::ifstream in(root / out / "versionList.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return rt::decodeJson(text).as<rt::PlainObject>();
  }
  // Searches the files array for the record with this src and gives null when there is none, so a
  // test can also check that a file was not listed.
  rt::Ref<rt::PlainObject> entry(const std::string& out, const std::string& src) {
    auto files = list(out)->get("files").as<rt::Array>();
    for (const auto& v : *files)
      if (v.as<rt::PlainObject>()->get("src").toString() == src) return v.as<rt::PlainObject>();
    return nullptr;
  }
  // Reads in binary, because stored texts and pictures are compared byte for byte. A missing file
  // reads as an empty string.
  std::string read(const std::string& out, const std::string& src) {
    std::ifstream in(root / out / src, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  fs::path root;
};

TEST_F(PublisherTest, WritesTheListWithSizesSettingsAndHashedProtectedFiles) {
  put("KELMain.app", "main module");
  put("data/table.csv", "a,b\n");
  put("data/secret.txt", "hidden");
  put("publish.json",
      R"({"files":{"data/secret.txt":{"crypto":true,"name":"secret","type":"config"}}})");
  auto o = options(1, "v1");
  o.minVer = 1;
  o.minVerDes = "请下载新版本";
  // The channel name becomes a suffix of the key in the list: MEIZU gives minVerUrlMEIZU.
  o.channelUrls["MEIZU"] = "http://example.test/meizu";
  auto result = publish(o);
  // Three files count: the module, the table and the secret. The settings file publish.json is
  // neither counted nor listed.
  EXPECT_EQ(result.files, 3u);
  auto l = list("v1");
  EXPECT_EQ(l->get("ver").toNumber(), 1);
  EXPECT_EQ(l->get("minVer").toNumber(), 1);
  EXPECT_EQ(l->get("minVerUrlMEIZU").toString(), "http://example.test/meizu");
  auto secret = entry("v1", "data/secret.txt");
  ASSERT_TRUE(secret);
  EXPECT_TRUE(secret->get("crypto").toBoolean());
  EXPECT_EQ(secret->get("name").toString(), "secret");
  EXPECT_EQ(secret->get("type").toString(), "config");
  // The six bytes of "hidden".
  EXPECT_EQ(secret->get("size").toNumber(), 6);
  // SHA-256 of "hidden".
  EXPECT_EQ(secret->get("sha256").toString(),
            "e564b4081d7a9ea4b00dada53bdae70c99b87b6fce869f0c3dd4d2bfa1e53e1c");
  // A file marked crypto is stored in codes under the MD5 of its relative path, not of its
  // content, and must not also appear under its readable name.
  EXPECT_TRUE(fs::exists(root / "v1" / "codes" / rt::md5Hex(std::string("data/secret.txt"))));
  EXPECT_FALSE(fs::exists(root / "v1" / "data" / "secret.txt"));
  EXPECT_FALSE(entry("v1", "publish.json"));
  EXPECT_FALSE(entry("v1", "KELMain.app")->has("type"));
}

TEST_F(PublisherTest, UnchangedFilesKeepTheVersionInWhichTheyLastChanged) {
  put("a.txt", "one");
  put("b.txt", "two");
  publish(options(1, "server"));
  put("b.txt", "two, changed");
  auto o = options(2, "server");
  // The old list is needed to tell what changed: a.txt keeps version 1, b.txt gets 2, and the list
  // itself moves to 2. As output and previous are the same folder here, the old data must be read
  // before it is replaced.
  o.previous = root / "server";  // publishing over the previous folder
  auto result = publish(o);
  EXPECT_EQ(result.changed, 1u);
  EXPECT_EQ(entry("server", "a.txt")->get("ver").toNumber(), 1);
  EXPECT_EQ(entry("server", "b.txt")->get("ver").toNumber(), 2);
  EXPECT_EQ(list("server")->get("ver").toNumber(), 2);
}

TEST_F(PublisherTest, RefusesBadInputAndLeavesTheTargetAsItWas) {
  put("a.txt", "one");
  publish(options(1, "server"));
  // Four kinds of bad input follow: a path leading out of the content folder, settings for a file
  // that does not exist, broken JSON and a missing content folder. The list must still say version
  // 1 after them.
  put("publish.json", R"({"files":{"../escape":{"crypto":true}}})");
  EXPECT_THROW(publish(options(2, "server")), PublishError);
  EXPECT_EQ(list("server")->get("ver").toNumber(), 1);
  put("publish.json", R"({"files":{"missing.txt":{}}})");
  EXPECT_THROW(publish(options(2, "server")), PublishError);
  put("publish.json", "{not json");
  EXPECT_THROW(publish(options(2, "server")), PublishError);
  auto o = options(2, "server");
  o.content = root / "nowhere";
  EXPECT_THROW(publish(o), PublishError);
  EXPECT_EQ(list("server")->get("ver").toNumber(), 1);
}

TEST_F(PublisherTest, StoresEncryptedTextsAndProtectedPicturesThatDecodeBack) {
  // The lines end in a bare carriage return, so the comparison after decoding also shows that line
  // ends are not converted.
  const std::string table = "id,name\r说明\r1001,剑\r";
  const std::vector<uint8_t> png = rt::encodePng(rt::Image{3, 2, std::vector<uint32_t>(6), true});
  put("data/item.csv", table);
  put("img/sword.png", std::string(png.begin(), png.end()));
  put("publish.json", R"({"textKey":"k1","files":{"data/item.csv":{"encryptText":true},
      "img/sword.png":{"protectPicture":true}}})");
  publish(options(1, "server"));
  const std::string storedText = read("server", "data/item.csv");
  // The id stands in the plain table, so finding it in the stored file would mean that the text
  // was not encrypted.
  EXPECT_EQ(storedText.find("1001"), std::string::npos);
  EXPECT_EQ(vfw::utils::crypto::EncryptedText::decode(storedText, "k1"), table);
  // A wrong key must raise an error rather than return garbled text.
  EXPECT_THROW(vfw::utils::crypto::EncryptedText::decode(storedText, "tobekani"), rt::Error);
  // The listed size is that of the encrypted file, which is what gets downloaded, not that of the
  // plain table.
  EXPECT_EQ(entry("server", "data/item.csv")->get("size").toNumber(), storedText.size());
  std::string storedPicture = read("server", "img/sword.png");
  std::vector<uint8_t> bytes(storedPicture.begin(), storedPicture.end());
  // The stored picture must no longer be recognised as PNG or JPEG, yet unprotecting it gives back
  // the exact original bytes.
  EXPECT_FALSE(rt::isPng(bytes) || rt::isJpeg(bytes));
  EXPECT_EQ(rt::unprotectPicture(bytes), png);

  // Republished unchanged, both keep their version and the text its stored bytes; a key given on
  // the command line wins over publish.json's.
  auto o = options(2, "server");
  o.previous = root / "server";
  EXPECT_EQ(publish(o).changed, 0u);
  EXPECT_EQ(read("server", "data/item.csv"), storedText);
  EXPECT_EQ(entry("server", "img/sword.png")->get("ver").toNumber(), 1);
  // Fresh options drop the previous folder; publish.json still says k1, so decoding with k2 shows
  // that the option won.
  o = options(3, "server");
  o.textKey = "k2";
  publish(o);
  EXPECT_EQ(vfw::utils::crypto::EncryptedText::decode(read("server", "data/item.csv"), "k2"),
            table);
}

TEST_F(PublisherTest, RefusesAProtectedPictureThatIsNoPicture) {
  put("notes.txt", "plain");
  put("publish.json", R"({"files":{"notes.txt":{"protectPicture":true}}})");
  EXPECT_THROW(publish(options(1, "server")), PublishError);
  // The refusal comes before anything is written: not even the output folder may exist.
  EXPECT_FALSE(fs::exists(root / "server"));
}

// Content that would land on the launcher's own files in storage is refused with a message that
// names it, whether it is a file of the content folder or a record name in the settings.
TEST_F(PublisherTest, RefusesContentNamedLikeTheLaunchersOwnFiles) {
  put("a.txt", "one");
  // The first three names clash as whole file names, the fourth through its folder, and the last
  // through the pattern of a temporary file inside an ordinary data folder.
  for (const char* own : {"version.json", "updateFiles.kel", ".device-secret",
                          ".kel-downloads/x.part", "data/.a.txt.tmp-batch"}) {
    SCOPED_TRACE(own);
    put(own, "own");
    try {
      publish(options(1, "server"));
      // ADD_FAILURE does not leave the loop, so the cleanup below still runs and the remaining
      // names are tried.
      ADD_FAILURE() << "published";
    } catch (const PublishError& e) {
      EXPECT_NE(std::string(e.what()).find(own), std::string::npos) << e.what();
    }
    // Removes the first part of the path, for example the whole data folder for the last name, so
    // that the next round is refused for its own name and not for a leftover.
    fs::remove_all(root / "content" / fs::path(own).begin()->string());
    EXPECT_FALSE(fs::exists(root / "server"));
  }
  // The file a.txt is acceptable by itself; only the record name given to it in the settings
  // clashes.
  put("publish.json", R"({"files":{"a.txt":{"name":"updateFiles.kel"}}})");
  EXPECT_THROW(publish(options(1, "server")), PublishError);
}

}  // namespace
}  // namespace tools::publish
