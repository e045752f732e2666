/*
 * Builds the application's layer stack and controls its input, visibility and backdrop. The
 * constructor creates the layers and adds them in the order given by layers(), which hideAll and
 * showAll walk as well. block and unblock act on the shared instance, while the other operations
 * act on the object they are called on.
 */
#include "common/system/AppLayer.h"

#include "common/driver/StageDriver.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/Bitmap.h"

namespace common::system {

const rt::Ref<AppLayer>& AppLayer::app() {
  // A function-local static is built on the first call and then kept until the program ends.
  static const rt::Ref<AppLayer> instance = rt::make<AppLayer>();
  return instance;
}

AppLayer::AppLayer()
    : LAYER_BG(rt::make<rt::Sprite>()),
      LAYER_MAIN(rt::make<rt::Sprite>()),
      LAYER_MENU(rt::make<rt::Sprite>()),
      LAYER_PANEL(rt::make<rt::Sprite>()),
      LAYER_FRONT(rt::make<rt::Sprite>()),
      LAYER_AD(rt::make<rt::Sprite>()),
      LAYER_TIP(rt::make<rt::Sprite>()),
      LAYER_MOUSE(rt::make<rt::Sprite>()) {
  // Children added later are drawn in front, so the order in layers() is the stacking order.
  for (rt::Sprite* layer : layers()) addChild(rt::ref(layer));
  for (rt::Sprite* passive : {LAYER_TIP.get(), LAYER_MOUSE.get()}) {
    passive->setMouseEnabled(false);
    passive->setMouseChildren(false);
  }
}

std::vector<rt::Sprite*> AppLayer::layers() const {
  return {LAYER_BG.get(),    LAYER_MAIN.get(), LAYER_MENU.get(), LAYER_PANEL.get(),
          LAYER_FRONT.get(), LAYER_AD.get(),   LAYER_TIP.get(),  LAYER_MOUSE.get()};
}

void AppLayer::block() {
  app()->setMouseEnabled(false);
  // Both switches are needed: the first covers only the container itself, this one its
  // descendants.
  app()->setMouseChildren(false);
}

void AppLayer::unblock() {
  app()->setMouseEnabled(true);
  // The layers' own switches are not touched, so the tip and pointer layers stay passive after
  // unblocking.
  app()->setMouseChildren(true);
}

void AppLayer::hideAll() {
  for (rt::Sprite* layer : layers()) layer->setVisible(false);
}

void AppLayer::showAll() {
  for (rt::Sprite* layer : layers()) layer->setVisible(true);
}

void AppLayer::addColorBg(uint32_t color, double outLine) {
  rt::Stage& stage = driver::StageDriver::installedStage();
  auto pixels = rt::make<rt::BitmapData>(static_cast<int>(stage.stageWidth() + outLine),
                                         static_cast<int>(stage.stageHeight() + outLine), false,
                                         0xFF000000u | (color & 0xFFFFFF));
  // Index 0 puts the image under LAYER_BG. It is not part of layers(), so hideAll leaves it
  // visible, and each call adds another image.
  addChildAt(rt::make<rt::Bitmap>(pixels), 0);
}

namespace {
const rt::ClassRegistration registration = rt::describe<AppLayer>().base<rt::Sprite>();
}

}  // namespace common::system
