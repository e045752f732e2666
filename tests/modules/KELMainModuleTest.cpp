// The sample main module from the package, loaded from its bytes as the launcher loads it, on a
// stage with the package as the application folder: it starts the framework, loads its resource
// list (the skins, the ui clips, the prices, the encrypted shop table, the sounds) and builds the
// town. The tests play it through the stage's input as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PackageSupport.h"
#include "common/center/PopCenter.h"
#include "common/center/SoundCenter.h"
#include "common/driver/StageDriver.h"
#include "common/manager/RM.h"
#include "common/system/AppLayer.h"
#include "common/utils/MobiTools.h"
#include "common/utils/StageLocator.h"
#include "common/utils/SysSetting.h"
#include "common/view/BasePopPanel.h"
#include "kelloader/center/KelUpdateCenter.h"
#include "rt/app/Multitouch.h"
#include "rt/app/SystemInfo.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "rt/module/ModuleLoader.h"
#include "rt/net/FaultServer.h"
#include "support/SampleGameState.h"
#include "support/TempDir.h"
#include "vfw/VfwSetting.h"
#include "vfw/display/BitMovieClip.h"
#include "vfw/display/VeSprite.h"
#include "vfw/net/VeStringLoader.h"
#include "vfw/ui/controls/VeButton.h"
#include "vfw/utils/Saver.h"
#include "vfw/utils/core/Singleton.h"
#include "vfw/utils/crypto/EncryptedText.h"

namespace rt {
namespace {

using common::system::AppLayer;
using common::utils::StageLocator;
using kelloader::center::KelUpdateCenter;

// The first descendant named `name`, depth first; null when there is none.
DisplayObject* find(DisplayObject& from, const std::string& name) {
  auto* container = dynamic_cast<DisplayObjectContainer*>(&from);
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    if (child->name() == name) return child.get();
    if (DisplayObject* found = find(*child, name)) return found;
  }
  return nullptr;
}

std::string textOf(DisplayObject& from, const std::string& name) {
  auto* field = dynamic_cast<TextField*>(find(from, name));
  return field ? field->text() : "<no field " + name + ">";
}

class KELMainModule : public ::testing::Test {
 protected:
  void SetUp() override {
    File::setApplicationDirectoryPath(modulestest::packagePath(""));
    File::setStorageDirectoryPath(storage.path());
    m_os = SystemInfo::os();
    m_screenX = SystemInfo::screenResolutionX();
    m_screenY = SystemInfo::screenResolutionY();
    m_configFileSrc = common::utils::SysSetting::configFileSrc;
  }
  void TearDown() override {
    if (root) {
      stage->removeChild(*root);
      root = nullptr;
    }
    testsupport::forgetSampleGame(runtime);
    common::utils::SysSetting::maxSoundChannel = 50000;
    common::utils::MobiTools::platformsString = "";
    common::utils::MobiTools::_isMobi = -1;
    Multitouch::setInputMode(Multitouch::GESTURE);
    SystemInfo::setOs(m_os);
    SystemInfo::setScreenResolution(m_screenX, m_screenY);
    common::utils::SysSetting::configFileSrc = m_configFileSrc;
    if (module) module->unload();
  }

  // Starts the module on a screen of the given size (a phone's, when asked) and waits for the town.
  void start(int screenWidth = 720, int screenHeight = 1280, bool phone = false) {
    trace.clear();
    if (phone) SystemInfo::setOs("Linux 5.10.43");
    SystemInfo::setScreenResolution(screenWidth, screenHeight);
    stage->setViewportSize(screenWidth, screenHeight);
    launch();
    waitFor([this] { return trace.contains("KELMain running"); });
  }
  // Loads the module from its bytes and puts its root on the stage, which starts it.
  void launch() {
    module = ModuleLoader().loadBytes(
        modulestest::readBytes(modulestest::packagePath("KELMain.app")), "KELMain.app");
    root = cast<DisplayObjectContainer>(ref(module->root()));
    stage->addChild(root);
  }
  void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(runtime.runUntil(done, 15000)); }

  DisplayObject& part(const std::string& name) {
    DisplayObject* found = find(*AppLayer::app(), name);
    if (!found) throw Error("no part " + name);
    return *found;
  }
  Rectangle boundsOf(const std::string& name) { return part(name).getBounds(stage.get()); }
  // A click at the centre of the object.
  void click(DisplayObject& target) {
    Rectangle r = target.getBounds(stage.get());
    tap(r.x + r.width / 2, r.y + r.height / 2);
  }
  void tap(double x, double y) {
    stage->input().pointerMove(x, y);
    stage->input().pointerDown(x, y);
    stage->input().pointerUp(x, y);
  }
  Ref<common::view::BasePopPanel> shop() {
    return common::center::PopCenter::getInstance()->topPanel();
  }
  Ref<common::view::BasePopPanel> openShop() {
    click(part("btn_shop"));
    runtime.advance(500);
    return shop();
  }
  // The shop's row showing `item`: the container of its text_name field.
  DisplayObjectContainer& row(const std::string& item) {
    std::function<DisplayObjectContainer*(DisplayObject&)> search =
        [&](DisplayObject& d) -> DisplayObjectContainer* {
      auto* container = dynamic_cast<DisplayObjectContainer*>(&d);
      if (!container) return nullptr;
      for (const auto& child : container->children()) {
        auto* field = dynamic_cast<TextField*>(child.get());
        if (field && field->name() == "text_name" && field->text() == item) return container;
        if (DisplayObjectContainer* found = search(*child)) return found;
      }
      return nullptr;
    };
    DisplayObjectContainer* found = search(*shop());
    if (!found) throw Error("no row " + item);
    return *found;
  }
  DisplayObject& buyButton(const std::string& item) {
    DisplayObject* button = find(row(item), "btn_buy");
    if (!button) throw Error("no buy button in the row of " + item);
    return *button;
  }
  // Buys `item`, answering its question yes, and waits for the question to fade out.
  void buy(const std::string& item) {
    click(buyButton(item));
    runtime.advance(400);
    click(part("btn_yes"));
    runtime.advance(400);
  }

  Runtime runtime;
  TraceCapture trace;
  testsupport::TempDir storage;
  Ref<Stage> stage = make<Stage>(720, 1280);
  Ref<Module> module;
  Ref<DisplayObjectContainer> root;

 private:
  std::string m_os;
  int m_screenX = 0, m_screenY = 0;
  std::string m_configFileSrc;
};

TEST_F(KELMainModule, BuildsTheTownFromThePackagesResources) {
  start();
  EXPECT_TRUE(trace.contains("[KELMain] resources loaded 6 failed 0"));
  for (const char* line :
       {"[KELMain] captured kelmain.art.Hero 8", "[KELMain] captured kelmain.art.Slime 10",
        "[KELMain] captured kelmain.art.Bird 6",
        "[KELMain] purse gold=1000 last=", "play bgm tune"})
    EXPECT_TRUE(trace.contains(line)) << line;
  // Six characters, each a bitmap clip playing its captured frames.
  auto& town = dynamic_cast<DisplayObjectContainer&>(part("town"));
  ASSERT_EQ(town.numChildren(), 6);
  for (const auto& child : town.children()) {
    auto* clip = dynamic_cast<vfw::display::BitMovieClip*>(child.get());
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->isPlaying());
  }
  EXPECT_EQ(textOf(part("purse"), "text_gold"), "1000 金币");
  EXPECT_EQ(textOf(part("purse"), "text_last"), "上次购买：无");
  EXPECT_TRUE(common::center::SoundCenter::getIns()->bgmIsPlaying());
  runtime.advance(1000);
  Ref<BitmapData> frame = modulestest::picture(*stage, 720, 1280);
  modulestest::saveScreenshot(*frame, "town");
  modulestest::expectLooksLikeReference(*frame, "town.png");
}

// Unloaded while a resource is still loading (from a server that holds its answer): the load in
// flight stops with the module and its connection closes, nothing of it answers later, and nothing
// is left holding it (which the leak checker of sanitizer builds would report).
TEST_F(KELMainModule, UnloadingStopsTheLoadInFlight) {
  FaultServer holding(runtime, FaultServer::Fault::Silent);
  storage.put("held.xml", "<config><res src=\"" + holding.url("/poster.png") + "\"/></config>");
  common::utils::SysSetting::configFileSrc = "app-storage:/held.xml";
  launch();
  waitFor([&] { return holding.requests() == 1; });
  TearDown();
  waitFor([&] { return holding.connections() == 0; });
  runtime.advance(1000);
  EXPECT_FALSE(trace.contains("[KELMain] resources loaded"));
}

TEST_F(KELMainModule, TheHeroIsDraggedOnlyWithinTheSquare) {
  start();
  auto& hero = part("hero");
  const Rectangle r = hero.getBounds(stage.get());
  const double x = r.x + r.width / 2, y = r.y + r.height / 2;
  auto& input = stage->input();
  input.pointerMove(x, y);
  input.pointerDown(x, y);
  input.pointerMove(x - 100, y + 40);
  EXPECT_DOUBLE_EQ(hero.x(), 260);
  EXPECT_DOUBLE_EQ(hero.y(), 1120);
  // Far outside the square: held at its corner.
  input.pointerMove(-500, -500);
  EXPECT_DOUBLE_EQ(hero.x(), 60);
  EXPECT_DOUBLE_EQ(hero.y(), 940);
  input.pointerUp(-500, -500);
  EXPECT_TRUE(trace.contains("[KELMain] hero at 60 940"));
  input.pointerMove(2000, 2000);
  EXPECT_DOUBLE_EQ(hero.x(), 60) << "the drag ended with the release";
}

TEST_F(KELMainModule, ControlsStandAgainstTheVisibleAreasEdges) {
  struct Case {
    const char* what;
    int width, height;
  };
  for (const Case& c : {Case{"the stage's shape", 720, 1280}, Case{"a tall screen", 1080, 2340},
                        Case{"a wide screen", 2340, 1080}}) {
    SCOPED_TRACE(c.what);
    start(c.width, c.height, true);
    const double left = StageLocator::stageLeft(), top = StageLocator::stageTop();
    const double right = StageLocator::stageRight(), bottom = StageLocator::stageBottom();
    // A tall screen shows more above and below the stage, a wide one beside it.
    EXPECT_EQ(top<-100, c.height> 2000) << top;
    EXPECT_EQ(left<-100, c.width> 2000) << left;
    const Rectangle purse = boundsOf("purse"), button = boundsOf("btn_shop");
    EXPECT_NEAR(purse.x, left + 20, 1);
    EXPECT_NEAR(purse.y, top + 24, 1);
    EXPECT_NEAR(button.right(), right - 24, 1);
    EXPECT_NEAR(button.bottom(), bottom - 40, 1);
    // The backdrop covers the whole visible area.
    const Rectangle backdrop = boundsOf("backdrop");
    EXPECT_LE(backdrop.x, left + 1);
    EXPECT_LE(backdrop.y, top + 1);
    EXPECT_GE(backdrop.right(), right - 1);
    EXPECT_GE(backdrop.bottom(), bottom - 1);
    TearDown();
    SetUp();
  }
}

TEST_F(KELMainModule, TheShopListsTheTableWithComputedPricesAndPlaysItsChest) {
  start();
  auto panel = openShop();
  ASSERT_NE(panel, nullptr);
  // The dimming mask lies directly beneath the panel.
  auto& layer = *AppLayer::app()->LAYER_PANEL;
  auto mask = common::center::PopCenter::getInstance()->mask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(layer.getChildIndex(*mask) + 1, layer.getChildIndex(*panel));
  EXPECT_TRUE(trace.contains("[KELMain] shop open items=3"));
  // Prices: max(10, base × (1 + level / 4) × 0.9), rounded.
  for (const auto& [item, price] : std::vector<std::pair<std::string, std::string>>{
           {"木剑", "90 金币"}, {"皮甲", "162 金币"}, {"治疗药水", "23 金币"}}) {
    EXPECT_EQ(textOf(row(item), "text_price"), price) << item;
  }
  EXPECT_FALSE(trace.contains("[KELMain] shop chest opened"));
  runtime.advance(3500);
  EXPECT_TRUE(trace.contains("[KELMain] shop chest opened"));
  click(part("btn_close"));
  runtime.advance(500);
  EXPECT_EQ(shop(), nullptr);
}

// The launcher records what it downloaded; the module reads those copies before the package's.
TEST_F(KELMainModule, DownloadedCopiesOfTheTableAndThePricesComeFirst) {
  const std::string table = "id,name,level,base\r\n-,-,-,-\r\n7,铁锤,1,44\r\n";
  struct Case {
    const char* what;
    std::string storedTable;
    const char* loaded;
    const char* shopOpen;
  };
  const Case cases[] = {
      {"an encrypted table",
       vfw::utils::crypto::EncryptedText::encode(table, vfw::VfwSetting::textCryptoKey),
       "[KELMain] resources loaded 6 failed 0", "[KELMain] shop open items=1"},
      // Not in the encrypted form: refused and left out, and the shop is empty.
      {"a plain table", table, "[KELMain] resources loaded 5 failed 1",
       "[KELMain] shop open items=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A price formula that does not parse: the shop falls back to the table's base price.
    storage.put("data/params.xml",
                R"(<params><para name="shop.priceFormula" value="base*(" /></params>)");
    storage.put("data/shop.csv", c.storedTable);
    auto records = KelUpdateCenter::getIns()->updateFiles;
    for (const char* src : {"data/params.xml", "data/shop.csv"}) {
      auto record = make<PlainObject>();
      record->set("src", Value(src));
      records->set(src, Value(record));
    }
    start();
    EXPECT_TRUE(trace.contains(c.loaded));
    EXPECT_TRUE(trace.contains("setvalue shop.priceFormula base*("));
    openShop();
    EXPECT_TRUE(trace.contains(c.shopOpen));
    if (trace.contains("items=1")) {
      EXPECT_EQ(textOf(row("铁锤"), "text_price"), "44 金币");
    }
    TearDown();
    SetUp();
  }
}

TEST_F(KELMainModule, BuyingTakesThePriceSavesThePurseAndRefusesWhatItCannotPay) {
  start();
  // Counted plays show the buttons' clicks going through the sound centre.
  common::utils::SysSetting::maxSoundChannel = 100;
  click(part("btn_shop"));
  EXPECT_EQ(common::center::SoundCenter::getIns()->_dic["click"], 1);
  runtime.advance(500);
  click(buyButton("皮甲"));
  runtime.advance(400);
  // The purchase waits for the player's answer.
  EXPECT_TRUE(trace.contains("[KELMain] asked to buy 1002"));
  EXPECT_FALSE(trace.contains("[KELMain] bought"));
  click(part("btn_yes"));
  runtime.advance(400);
  EXPECT_TRUE(trace.contains("[KELMain] bought 1002 皮甲 price=162 gold=838"));
  EXPECT_EQ(textOf(part("purse"), "text_gold"), "838 金币");
  EXPECT_EQ(textOf(part("purse"), "text_last"), "上次购买：皮甲");
  EXPECT_EQ(textOf(*shop(), "text_gold"), "金币：838");
  // The rising message of the purchase is on the screen.
  EXPECT_GT(AppLayer::app()->LAYER_MOUSE->numChildren(), 0);
  // What a restart finds in the local store.
  EXPECT_EQ(vfw::utils::Saver::get("kelmain", "gold").toNumber(), 838);
  EXPECT_EQ(vfw::utils::Saver::get("kelmain", "lastPurchase").toString(), "皮甲");

  for (int i = 0; i < 5; ++i) buy("皮甲");
  EXPECT_TRUE(trace.contains("[KELMain] bought 1002 皮甲 price=162 gold=28"));
  trace.clear();
  click(buyButton("皮甲"));
  runtime.advance(100);
  EXPECT_FALSE(trace.contains("[KELMain] bought"));
  EXPECT_EQ(vfw::utils::Saver::get("kelmain", "gold").toNumber(), 28);
}

TEST_F(KELMainModule, ARestartFindsThePurseInTheLocalStore) {
  vfw::utils::Saver::save("kelmain", "gold", Value(412));
  vfw::utils::Saver::save("kelmain", "lastPurchase", Value("木剑"));
  start();
  EXPECT_TRUE(trace.contains("[KELMain] purse gold=412 last=木剑"));
  EXPECT_EQ(textOf(part("purse"), "text_gold"), "412 金币");
  EXPECT_EQ(textOf(part("purse"), "text_last"), "上次购买：木剑");
}

}  // namespace
}  // namespace rt
