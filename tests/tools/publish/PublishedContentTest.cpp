// A content folder published by kel-publish and read back by the framework: encrypted texts
// through the text loader into the registry and static data, protected pictures through the
// image and the picture loader, from the update server and from the package.
#include <gtest/gtest.h>

#include "common/manager/DM.h"
#include "common/manager/PicManager.h"
#include "common/manager/RM.h"
#include "common/net/resource/ResourceType.h"
#include "publish/Publisher.h"
#include "rt/codec/ImageCodec.h"
#include "rt/display/Bitmap.h"
#include "rt/gfx/BitmapData.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "support/NginxServer.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"
#include "vfw/VfwSetting.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/NetImg.h"
#include "vfw/net/VeStringLoader.h"
#include "vfw/utils/core/Singleton.h"

namespace tools::publish {
namespace {

using common::manager::DM;
using common::manager::RM;
using common::net::resource::ResourceType;
using common::net::resource::ResourceVo;
using vfw::display::NetImg;
using vfw::net::VeStringLoader;

// Each test gets its own server, folder and published copy of three small files, so both tests
// start from version 1 of the same content.
class PublishedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Six by four pixels need the 24 values given here, all the same opaque colour, so whichever
    // pixel a test reads must give it.
    const std::vector<uint8_t> png =
        rt::encodePng(rt::Image{6, 4, std::vector<uint32_t>(24, 0xFF10A040u), false});
    const std::vector<uint8_t> jpg = testsupport::makeJpeg(12, 8, 90);
    dir.put("content/data/item.csv", "id,name,price\r\n说明,名称,价格\r\n1001,剑,30\r\n");
    dir.put("content/img/sword.png", std::string(png.begin(), png.end()));
    dir.put("content/img/shield.jpg", std::string(jpg.begin(), jpg.end()));
    dir.put("content/publish.json", R"({"textKey":"k-server","files":{
        "data/item.csv":{"encryptText":true},
        "img/sword.png":{"protectPicture":true},"img/shield.jpg":{"protectPicture":true}}})");
    PublishOptions o;
    o.content = dir / "content";
    o.output = nginx.root() / "server";
    o.version = 1;
    o.minVerUrl = "http://example.test/download";
    publish(o);
    // The folder that nginx serves below /server is also made the application directory, so one
    // publish feeds both routes: a full URL goes through the server, a relative path through the
    // package.
    rt::File::setApplicationDirectoryPath(nginx.root() / "server");
    // These switches and the key are static and shared by the whole test program. The key must
    // equal the textKey in publish.json above, or the texts do not decode.
    VeStringLoader::globalCryptoMode = true;
    vfw::VfwSetting::textCryptoKey = "k-server";
    NetImg::globalImgCryptoMode = true;
  }
  void TearDown() override {
    // Undoes the static settings of SetUp and empties the bitmap cache and the singletons, so that
    // no later test finds this one's pictures or records.
    VeStringLoader::globalCryptoMode = false;
    vfw::VfwSetting::textCryptoKey = "tobekani";
    NetImg::globalImgCryptoMode = false;
    vfw::display::BitFactory::bitmapdataData.clear();
    vfw::utils::core::Singleton::removeAll();
  }
  // Loads the record through the loader its type asks for and files the data in the registry.
  void loadIntoRegistry(const std::string& src, const std::string& path) {
    auto record = rt::make<ResourceVo>(src);
    // Set before the loader is made, because createLoader chooses by this flag as well as by the
    // type.
    record->crypto = true;
    auto loader = ResourceType::createLoader(record->typeText(), record->crypto);
    bool done = false;
    // Both callbacks end the wait, so a load that reports through either one does not run into the
    // time limit.
    loader->load(
        path, [&] { done = true; }, nullptr, [&] { done = true; });
    ASSERT_TRUE(runtime.runUntil([&] { return done; }));
    record->setData(loader->getData());
    RM::getInstance()->add(record);
  }

  // Members are destroyed in reverse order: the runtime goes first, while the folder and the
  // server still exist.
  testsupport::NginxServer nginx;
  testsupport::TempDir dir;
  rt::Runtime runtime;
};

TEST_F(PublishedContentTest, EncryptedTextsLoadFromTheServerIntoStaticData) {
  loadIntoRegistry("data/item.csv", nginx.url("/server/data/item.csv"));
  EXPECT_EQ(DM::get("item", "1001").as<rt::PlainObject>()->get("name").toString(), "剑");
}

TEST_F(PublishedContentTest, ProtectedPicturesLoadFromThePackage) {
  loadIntoRegistry("img/sword.png", "img/sword.png");
  auto sword = RM::PIC->getPIC("sword");
  ASSERT_TRUE(sword && sword->bitmapData());
  EXPECT_EQ(sword->bitmapData()->width(), 6);
  // getPixel leaves out the alpha byte: 0xFF10A040 was stored, 0x10A040 is read.
  EXPECT_EQ(sword->bitmapData()->getPixel(1, 1), 0x10A040u);

  auto shield = rt::make<NetImg>("/img/shield.jpg");
  bool done = false;
  shield->addEventListener(rt::Event::COMPLETE, rt::Fn([&](rt::Event&) { done = true; }));
  ASSERT_TRUE(runtime.runUntil([&] { return done; }));
  ASSERT_TRUE(shield->loaded());
  // JPEG is lossy, so the 12 by 8 size from makeJpeg is compared and not the pixels.
  EXPECT_DOUBLE_EQ(shield->width(), 12);
  EXPECT_DOUBLE_EQ(shield->height(), 8);
}

}  // namespace
}  // namespace tools::publish
