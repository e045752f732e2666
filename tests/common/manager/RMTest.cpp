// The registry: the type table, filing by type, pictures in the bitmap factory, and sounds found
// by record, class or path.
#include "common/manager/RM.h"

#include <gtest/gtest.h>

#include "common/manager/ByteManager.h"
#include "common/manager/CsvManager.h"
#include "common/manager/PicManager.h"
#include "common/manager/SndManager.h"
#include "common/manager/SwfManager.h"
#include "common/manager/TxtManager.h"
#include "common/manager/XmlManager.h"
#include "common/net/resource/ResourceType.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/gfx/BitmapData.h"
#include "rt/loop/Runtime.h"
#include "support/NginxServer.h"
#include "vfw/display/BitFactory.h"
#include "vfw/display/NetImg.h"
#include "vfw/net/VeByteLoader.h"
#include "vfw/net/VeDisplayLoader.h"
#include "vfw/net/VeSoundLoader.h"
#include "vfw/net/VeStringLoader.h"
#include "vfw/net/WavFile.h"
#include "vfw/utils/core/Singleton.h"

namespace common::manager {
namespace {

using common::net::resource::ResourceType;
using common::net::resource::ResourceVo;
using vfw::display::BitFactory;

// A sound compiled into a module, and a class of the same shape that is no sound.
struct Boom : rt::Sound {};
// Counts constructions, which lets a test tell a class refused beforehand from one that was built
// and then rejected.
int notASoundMade = 0;
struct NotASound : rt::Object {
  NotASound() { ++notASoundMade; }
};
// Registration runs during static initialisation, so the class can be found by name later. The
// tests look it up as "test.sound.Boom", with a dot in place of the double colon.
const rt::ClassRegistration boomRegistration =
    rt::describe<Boom>("test.sound::Boom").base<rt::Sound>();
const rt::ClassRegistration notASoundRegistration =
    rt::describe<NotASound>("test.sound::NotASound");

// Gives a record that already counts as loaded, which matters to the picture manager: it maps only
// loaded pictures.
rt::Ref<ResourceVo> record(const std::string& src, rt::Value data) {
  auto r = rt::make<ResourceVo>(src);
  r->setData(std::move(data));
  return r;
}

// The width is the mark by which tests tell one picture from another; the height is fixed at 2.
rt::Ref<rt::Bitmap> bitmap(int width) {
  return rt::make<rt::Bitmap>(rt::make<rt::BitmapData>(width, 2, false, 0xFF0000FF));
}

// The registry, the bitmap map and the image switch are all process-wide, so every test must leave
// them as a fresh start would find them.
class RMTest : public ::testing::Test {
 protected:
  void TearDown() override {
    vfw::utils::core::Singleton::removeAll();
    BitFactory::bitmapdataData.clear();
    vfw::display::NetImg::globalImgCryptoMode = false;
  }
  // Fetched while the fixture is constructed, so the registry exists before a test body touches
  // the static managers.
  rt::Ref<RM> rm = RM::getInstance();
};

// Types are matched exactly: the unknown "gif", a null type and the upper-case "PNG" all end at
// the byte manager.
TEST_F(RMTest, EachTypeHasItsManagerAndEveryOtherTypeTheByteManager) {
  struct Case {
    rt::Value type;
    BaseResourceManager* manager;
  };
  for (const Case& c :
       {Case{"swf", RM::SWF.get()}, Case{"xml", RM::XML.get()}, Case{"jpg", RM::PIC.get()},
        Case{"png", RM::PIC.get()}, Case{"txt", RM::TXT.get()}, Case{"json", RM::TXT.get()},
        Case{"csv", RM::CSV.get()}, Case{"mp3", RM::SND.get()}, Case{"byte", RM::BYTE.get()},
        Case{"gif", RM::BYTE.get()}, Case{nullptr, RM::BYTE.get()}, Case{"PNG", RM::BYTE.get()}}) {
    ASSERT_NE(c.manager, nullptr);
    EXPECT_EQ(&rm->getMng(c.type), c.manager) << c.type.toString();
  }
  // The nine keys are swf, xml, jpg, png, txt, json, csv, mp3 and byte. Looking up "gif", null or
  // "PNG" above has added no entry.
  EXPECT_EQ(rm->mngMap.size(), 9u);
  EXPECT_EQ(RM::getInstance(), rm);
  // The registry may only be obtained through getInstance; making a second one directly is an
  // error.
  EXPECT_THROW(rt::make<RM>(), rt::IllegalOperationError);
}

TEST_F(RMTest, AddFilesByTypeAndSharedTypesShareOneIdSpace) {
  rm->add(record("res/a.txt", "text"));
  rm->add(record("res/a.json", "[1]"));
  // a.txt and a.json share the id "a" and the text manager, so the later record replaces the
  // earlier.
  EXPECT_EQ(RM::TXT->pool().size(), 1u);
  EXPECT_EQ(RM::TXT->getTxt("a").toString(), "[1]");

  rm->add(record("ui/a.jpg", rt::Value(bitmap(2).get())));
  rm->add(record("ui/a.png", rt::Value(bitmap(3).get())));
  EXPECT_EQ(RM::PIC->pool().size(), 1u);
  // Width 3 belongs to the png, which shows that it replaced the jpg of the same id.
  EXPECT_EQ(RM::PIC->getPIC("a")->bitmapData()->width(), 3);

  // A name without an extension has a null type, which leads to the byte manager both when adding
  // and when removing.
  auto blob = record("data/blob", rt::ByteArray::fromText("raw"));
  rm->add(blob);
  EXPECT_TRUE(RM::BYTE->hasResource("blob"));
  rm->remove(*blob);
  EXPECT_FALSE(RM::BYTE->hasResource("blob"));
  EXPECT_FALSE(blob->loaded);

  rm->add(record("data/items.csv", "id,name\r\n-\r\n1,sword\r\n"));
  EXPECT_TRUE(RM::CSV->hasResource("items"));
}

TEST_F(RMTest, PicturesAreMappedInTheBitmapFactoryUntilRemoved) {
  auto sword = record("ui/icons/sword.png", rt::Value(bitmap(4).get()));
  RM::PIC->push(sword);
  ASSERT_TRUE(BitFactory::hasBitmapData("sword"));
  auto a = RM::PIC->getPIC("sword"), b = RM::PIC->getPIC("sword");
  // Each call wraps the picture in a new Bitmap, so callers can place theirs independently while
  // the pixels are shared.
  EXPECT_NE(a, b);
  EXPECT_EQ(a->bitmapData(), b->bitmapData());

  auto pending = rt::make<ResourceVo>("ui/later.png");  // not loaded: filed, not mapped
  RM::PIC->push(pending);
  EXPECT_FALSE(BitFactory::hasBitmapData("later"));
  // Removal also works for a record that was never mapped, and returns it.
  EXPECT_EQ(RM::PIC->remove("later"), pending);

  EXPECT_EQ(RM::PIC->remove("sword"), sword);
  EXPECT_FALSE(BitFactory::hasBitmapData("sword"));
  // Once unmapped, an id yields null from both getPIC and a repeated remove, with no error.
  EXPECT_EQ(RM::PIC->getPIC("sword"), nullptr);
  EXPECT_EQ(RM::PIC->remove("sword"), nullptr);
}

TEST_F(RMTest, APictureRecordWithOtherDataIsRefusedButStaysFiled) {
  // The message is compared as well as the throw, because it must name both the source path and
  // the type of the offending record.
  try {
    rm->add(record("ui/map.png", "not a picture"));
    FAIL() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.message(), "config.xml中[ui/map.png]文件的文件类型是[png],是否出错？");
  }
  // The throw does not undo the filing: the record remains under its id, but no bitmap is mapped
  // for it.
  EXPECT_TRUE(RM::PIC->hasResource("map"));
  EXPECT_FALSE(BitFactory::hasBitmapData("map"));
}

TEST_F(RMTest, CreateLoaderGivesTheKindAndFlagsOfEachType) {
  using namespace vfw::net;
  // The cast gives null for a loader of another kind, so the assertions on its result also check
  // which class was created.
  auto display = [](const rt::Ref<base::VeLoader>& l) {
    return rt::Value(l).as<VeDisplayLoader>();
  };
  auto text = [](const rt::Ref<base::VeLoader>& l) { return rt::Value(l).as<VeStringLoader>(); };

  // The second argument asks for decryption and the third for binary mode. For swf the third is
  // followed, while cryptoMode stays false even though true is passed.
  auto swf = display(ResourceType::createLoader("swf", true, true));
  ASSERT_TRUE(swf);
  EXPECT_TRUE(swf->binaryMode);
  EXPECT_FALSE(swf->cryptoMode);
  EXPECT_FALSE(swf->picturesOnly);
  EXPECT_FALSE(display(ResourceType::createLoader("swf"))->binaryMode);

  // The argument is set to the opposite of the switch on each pass, so a loader that copied the
  // argument would fail the check.
  for (bool imageSwitch : {false, true}) {
    vfw::display::NetImg::globalImgCryptoMode = imageSwitch;
    for (const char* type : {"jpg", "png"}) {
      auto picture = display(ResourceType::createLoader(type, !imageSwitch, true));
      ASSERT_TRUE(picture);
      EXPECT_EQ(picture->cryptoMode, imageSwitch);  // the image switch, not the argument
      EXPECT_FALSE(picture->binaryMode);
      EXPECT_TRUE(picture->picturesOnly);
    }
  }
  for (const char* type : {"xml", "txt", "json", "csv"}) {
    for (bool crypto : {false, true}) {
      auto loader = text(ResourceType::createLoader(type, crypto));
      ASSERT_TRUE(loader) << type;
      EXPECT_EQ(loader->cryptoMode, crypto);
    }
  }
  EXPECT_TRUE(rt::Value(ResourceType::createLoader("mp3", true, true)).as<VeSoundLoader>());
  // An unknown type and an empty one fall back to the byte loader, matching the fallback among the
  // managers.
  for (const char* type : {"byte", "gif", ""})
    EXPECT_TRUE(rt::Value(ResourceType::createLoader(type, true, true)).as<VeByteLoader>()) << type;
}

class SndManagerTest : public RMTest {
 protected:
  // One server serves the whole suite, so files put on it by one test remain for the next; tests
  // therefore use different file names.
  static void SetUpTestSuite() {
    nginx = new testsupport::NginxServer();
    nginx->put("tone.wav", testsupport::wavFile());
  }
  static void TearDownTestSuite() {
    delete nginx;
    nginx = nullptr;
  }
  static inline testsupport::NginxServer* nginx = nullptr;
  // Streamed sounds load on this loop, and nothing arrives until a test runs it with runUntil.
  rt::Runtime runtime;
};

TEST_F(SndManagerTest, ASoundIsFoundByRecordThenByClassThenByPath) {
  auto click = rt::make<rt::Sound>();
  // The sound is wrapped in a record of type mp3 that is already loaded, and so is found first by
  // its id.
  RM::SND->addSoundMap("click", click);
  rt::Ref<ResourceVo> filed = RM::SND->getResource("click");
  EXPECT_EQ(filed->typeText(), "mp3");
  EXPECT_TRUE(filed->loaded);
  EXPECT_EQ(RM::SND->getSound("click"), click);

  // No record has this name yet, so the class is looked up and constructed. The result is then
  // filed, and the second call returns the same object.
  auto boom = RM::SND->getSound("test.sound.Boom");
  ASSERT_TRUE(dynamic_cast<Boom*>(boom.get()));
  EXPECT_EQ(RM::SND->getSound("test.sound.Boom"), boom);  // registered under the name

  const std::string url = nginx->url("/tone.wav");
  // The sound is returned before its data has arrived. The second request, made before the loop
  // runs, must find the same one instead of starting another download.
  auto streamed = RM::SND->getSound(url);
  ASSERT_TRUE(streamed);
  EXPECT_EQ(RM::SND->getSound(url), streamed);
  ASSERT_TRUE(runtime.runUntil([&] { return streamed->loaded(); }));
}

TEST_F(SndManagerTest, NamesThatAreNeitherASoundNorAPathAreRefused) {
  // "click" is unknown here because the previous test's registry was cleared. A name that starts
  // with .mp3 does not pass as a path, even with a slash after it.
  for (const std::string id : {".mp3", ".mp3/click", "click", "test.sound.NotASound"}) {
    try {
      RM::SND->getSound(id);
      FAIL() << id;
    } catch (const rt::Error& e) {
      EXPECT_EQ(e.message(), "没有名称为 " + id + " 的声音文件!");
    }
  }
  EXPECT_EQ(notASoundMade, 0);  // a class that is no sound is never constructed
  // A refused name leaves no record behind.
  EXPECT_TRUE(RM::SND->pool().empty());
}

TEST_F(SndManagerTest, AStreamedSoundThatFailsIsUnfiledSoTheNextRequestTriesAgain) {
  const std::string url = nginx->url("/later.mp3");
  auto first = RM::SND->getSound(url);
  // Waits for loading to end, not for success, since loaded() stays false when the file is
  // missing.
  ASSERT_TRUE(runtime.runUntil([&] { return !first->loading(); }));
  EXPECT_FALSE(first->loaded());
  EXPECT_FALSE(RM::SND->hasResource(url));
  nginx->put("later.mp3", testsupport::wavFile());  // the sound decodes by its contents
  // The failed sound is no longer filed, so this request creates a new one, which finds the file
  // now on the server.
  auto second = RM::SND->getSound(url);
  EXPECT_NE(second, first);
  ASSERT_TRUE(runtime.runUntil([&] { return !second->loading(); }));
  EXPECT_TRUE(second->loaded());
  EXPECT_TRUE(RM::SND->hasResource(url));
}

}  // namespace
}  // namespace common::manager
