/*
 * Builds the town across three application layers and runs the purchase from click to saved purse.
 * A buy click goes through buyClicked(), which checks the gold, and confirmPurchase(), which asks
 * the player; a yes leads to completePurchase(), which pays, saves and refreshes both gold
 * displays. Dragging the hero is split between a press on the hero and a release anywhere on the
 * stage. Since parts of the town sit outside this object's own children, dispose() has to take
 * them down one by one.
 */
#include "TownScene.h"

#include "common/center/PopCenter.h"
#include "common/driver/StageDriver.h"
#include "common/system/AppLayer.h"
#include "common/utils/Alert.h"
#include "common/utils/StageLocator.h"
#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"
#include "rt/display/Stage.h"
#include "vfw/display/BitFactory.h"

namespace kelmain {

namespace {

using common::system::AppLayer;
using common::utils::StageLocator;
using common::view::FF;
using vfw::display::BitFactory;
using vfw::display::BitMovieClip;
using vfw::ui::controls::VeButton;

constexpr const char* HERO = "kelmain.art.Hero";
constexpr const char* SLIME = "kelmain.art.Slime";
constexpr const char* BIRD = "kelmain.art.Bird";

}  // namespace

const std::vector<std::string>& TownScene::characterClasses() {
  static const std::vector<std::string> names = {HERO, SLIME, BIRD};
  return names;
}

// The purse is read here, so the local store must have been chosen before the scene is made.
TownScene::TownScene(std::string posterUrl)
    : m_posterUrl(std::move(posterUrl)), m_purse(Purse::load()) {
  setName("town");
}

void TownScene::build() {
  const auto& app = AppLayer::app();
  m_backdrop = FF::getMC("kelmain.art.TownBackdrop");
  if (m_backdrop) {
    m_backdrop->setName("backdrop");
    app->LAYER_BG->addChild(m_backdrop);
    StageLocator::setfullWithNoFix(*m_backdrop);
  }

  for (const std::string& name : characterClasses()) {
    // Captures the frames of each class before addClip() asks for clips of the same classes. The
    // trace shows 0 when there is no collector.
    auto frames = BitFactory::createBitFrameCollector(name);
    rt::trace("[KELMain] captured", name, frames ? frames->length() : 0);
  }
  app->LAYER_MAIN->addChild(rt::ref(this));
  addClip(SLIME, 10, 170, 1150);
  addClip(SLIME, 8, 560, 1010);
  addClip(SLIME, 12, 470, 1220);
  // The birds keep to the top of the visible area, however tall the screen.
  addClip(BIRD, 12, 220, StageLocator::stageTop() + 150);
  // On a screen where stageTop() is -100, this bird stands at y 120 and the one before it at 50.
  addClip(BIRD, 10, 470, StageLocator::stageTop() + 220);
  // Added last, so the hero is drawn in front of the slimes and birds. The starting point lies
  // inside the square he may be dragged about.
  m_hero = addClip(HERO, 12, 360, 1080);
  m_hero->setName("hero");
  m_hero->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Fn::weak(this, &TownScene::heroPressed));

  m_purseView = rt::make<PurseView>();
  m_purseView->setName("purse");
  m_purseView->show(m_purse);
  app->LAYER_MENU->addChild(m_purseView);
  StageLocator::setSide(*m_purseView, StageLocator::LEFT, StageLocator::TOP, 20, 24);

  m_shopButton = rt::make<VeButton>(FF::getMC("kelmain.art.GameButton"));
  m_shopButton->setName("btn_shop");
  m_shopButton->setText("商店");
  m_shopButton->setTip("打开道具商店");
  m_shopButton->onClick(rt::Fn::weak(this, &TownScene::openShop));
  app->LAYER_MENU->addChild(m_shopButton);
  StageLocator::setSide(*m_shopButton, StageLocator::RIGHT, StageLocator::BOTTOM, 24, 40);

  // The release is heard on the stage, as the pointer may no longer be over the hero by then. The
  // function is kept in a member because dispose() needs the same one to remove the listener.
  m_release = rt::Fn::weak(this, &TownScene::pointerReleased);
  common::driver::StageDriver::stage->addEventListener(rt::MouseEvent::MOUSE_UP, m_release);
  rt::trace("[KELMain] purse gold=" + std::to_string(m_purse.gold) +
            " last=" + m_purse.lastPurchase);
}

rt::Ref<BitMovieClip> TownScene::addClip(const std::string& className, unsigned fps, double x,
                                         double y) {
  auto clip = FF::getBMC(className, fps);
  clip->setX(x);
  clip->setY(y);
  addChild(clip);
  m_clips.push_back(clip);
  return clip;
}

void TownScene::openShop() {
  // The reference is weak: it gives the panel while one exists, which blocks a second shop, and
  // becomes empty by itself once the panel is gone.
  if (m_shop.lock()) return;
  auto shop = rt::make<ShopPanel>(ShopCatalog::items(), rt::Fn::weak(this, &TownScene::buyClicked),
                                  m_posterUrl);
  shop->showGold(m_purse.gold);
  m_shop = shop;
  common::center::PopCenter::POP(*shop);
}

void TownScene::heroPressed(rt::MouseEvent&) {
  m_dragging = true;
  // The bounds span x 60 to 660 and y 940 to 1200. They are passed by address, so they live in a
  // member and not in a local.
  m_hero->startMoveDrag(false, &m_square);
}

void TownScene::pointerReleased(rt::MouseEvent&) {
  // Every release on the stage arrives here, including those of ordinary clicks, so only one that
  // ends a drag goes on.
  if (!m_dragging) return;
  m_dragging = false;
  m_hero->stopMoveDrag();
  rt::trace("[KELMain] hero at", m_hero->x(), m_hero->y());
}

void TownScene::buyClicked(const rt::Value& rowValue) {
  auto* row = rowValue.asPtr<ShopRow>();
  if (!row) return;
  const ShopItem item = row->item();
  // This early test gives the player a reason at once; buy() tests the gold again when the
  // purchase is completed. A price equal to the gold goes through.
  if (item.price > m_purse.gold) {
    common::utils::Alert::showMsg("金币不足，买不起" + item.name);
    return;
  }
  confirmPurchase(item);
}

void TownScene::confirmPurchase(const ShopItem& item) {
  // The yes callback carries no item, so the one asked about waits here as a copy that does not
  // depend on its row still existing.
  m_asked = item;
  common::utils::Alert::yesno(
      "购买道具", "花费" + ShopCatalog::priceText(item.price) + "购买" + item.name + "？",
      rt::Fn::weak(this, &TownScene::purchaseConfirmed));
  rt::trace("[KELMain] asked to buy " + item.id);
}

void TownScene::purchaseConfirmed() {
  completePurchase(m_asked);
}

void TownScene::completePurchase(const ShopItem& item) {
  try {
    // False means the gold no longer reaches the price, and nothing has changed. If saving throws,
    // m_purse still holds its old values, because buy() replaces them only after the save.
    if (!m_purse.buy(item.name, item.price)) return;
  } catch (const std::exception& e) {
    rt::trace("[KELMain] purchase not saved:", e.what());
    common::utils::Alert::showMsg("存档失败，购买已取消");
    return;
  }
  m_purseView->show(m_purse);
  // The shop may have been closed while the question was open; the purse plate is updated either
  // way.
  if (auto shop = m_shop.lock()) shop->showGold(m_purse.gold);
  common::utils::Alert::showMsg("购买成功：" + item.name);
  rt::trace("[KELMain] bought " + item.id + " " + item.name +
            " price=" + std::to_string(item.price) + " gold=" + std::to_string(m_purse.gold));
}

void TownScene::dispose() {
  // The stage outlives the town, so its listener is taken off first.
  if (m_release && common::driver::StageDriver::stage)
    common::driver::StageDriver::stage->removeEventListener(rt::MouseEvent::MOUSE_UP, m_release);
  m_release = nullptr;
  if (auto shop = m_shop.lock()) shop->dispose();
  // The button and the plate are in LAYER_MENU and the backdrop is in LAYER_BG, so disposing of
  // the town's own children would not reach them.
  if (m_shopButton) m_shopButton->dispose();
  if (m_purseView) m_purseView->dispose();
  if (m_backdrop && m_backdrop->parent()) m_backdrop->parent()->removeChild(*m_backdrop);
  // The clips are children of this scene; only the extra references are dropped here, before the
  // base class disposes of the scene.
  m_clips.clear();
  m_hero = nullptr;
  VeSprite::dispose();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<TownScene>().base<vfw::display::VeSprite>().noFactory();
}

}  // namespace kelmain
