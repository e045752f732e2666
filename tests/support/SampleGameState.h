// Forgets what the sample main module (KELMain.app) put into the framework while it ran, so that a
// test can unload it and start it again: its messages run out, its town leaves the application's
// layers, the single services and the placement records go, and the hooks that run its code are
// unset. Call it before the module is unloaded.
#pragma once

#include "common/driver/StageDriver.h"
#include "common/manager/RM.h"
#include "common/system/AppLayer.h"
#include "common/utils/StageLocator.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/loop/Runtime.h"
#include "vfw/display/VeSprite.h"
#include "vfw/net/VeStringLoader.h"
#include "vfw/ui/controls/VeButton.h"
#include "vfw/utils/core/Singleton.h"

namespace testsupport {

inline void forgetSampleGame(rt::Runtime& runtime) {
  using common::system::AppLayer;
  using common::utils::StageLocator;
  const auto& app = AppLayer::app();
  // Messages and fades end first: the runtime's tweens hold objects of the skin module.
  for (int ms = 0; ms < 20000 && app->LAYER_MOUSE->numChildren() > 0; ms += 100)
    runtime.advance(100);
  if (auto* town = dynamic_cast<vfw::display::VeSprite*>(app->LAYER_MAIN->getChildByName("town")))
    town->dispose();
  vfw::utils::core::Singleton::removeAll();
  for (rt::Sprite* layer :
       {app->LAYER_BG.get(), app->LAYER_MAIN.get(), app->LAYER_MENU.get(), app->LAYER_PANEL.get(),
        app->LAYER_FRONT.get(), app->LAYER_AD.get(), app->LAYER_TIP.get(), app->LAYER_MOUSE.get()})
    while (layer->numChildren() > 0) layer->removeChildAt(0);
  if (app->parent()) app->parent()->removeChild(*app);
  common::driver::StageDriver::stage = nullptr;
  StageLocator::MainFixVo = nullptr;
  StageLocator::SubFixVos.clear();
  StageLocator::autoFixed = false;
  StageLocator::buildWidth = StageLocator::buildHeight = 0;
  StageLocator::popUpMask = nullptr;
  common::manager::RM::globalSrcHack = nullptr;
  common::manager::RM::swfSrcToBytesFunction = nullptr;
  vfw::net::VeStringLoader::globalCryptoMode = false;
  vfw::ui::controls::VeButton::classSounds = {};
}

}  // namespace testsupport
