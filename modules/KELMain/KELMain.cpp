/*
 * Starts the game in two stages. When the root reaches the stage it brings up the framework,
 * installs the resource hooks and starts the resource queue; when the queue reports back it
 * applies the parameters, builds the town and starts the music. The hooks go in before the queue's
 * first load, and the town comes only after its last. Failed records do not hold the town back,
 * since the queue's counts are not looked at here.
 */
#include "KELMain.h"

#include "Purse.h"
#include "common/center/ParaCenter.h"
#include "common/center/PopCenter.h"
#include "common/center/SoundCenter.h"
#include "common/driver/StageDriver.h"
#include "common/driver/TipDriver.h"
#include "common/manager/RM.h"
#include "common/manager/XmlManager.h"
#include "common/system/AppLayer.h"
#include "common/utils/MobiTools.h"
#include "common/utils/StageLocator.h"
#include "kelloader/center/KelUpdateCenter.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"
#include "rt/display/Stage.h"
#include "vfw/net/VeStringLoader.h"
#include "vfw/ui/controls/VeButton.h"

namespace {

using kelloader::center::KelUpdateCenter;

// The newest copy of a content file: the storage URL of a downloaded one, else the package's.
std::string contentUrl(const std::string& src) {
  // A result with ":/" in it already has a scheme and is returned unchanged. Otherwise it is a
  // path inside the package, so "data/shop.csv" becomes "app:/data/shop.csv".
  std::string url = KelUpdateCenter::getUpdateSrc(src);
  if (url.find(":/") != std::string::npos) return url;
  return "app:/" + url;
}

void startFramework(rt::Stage& stage, rt::DisplayObjectContainer& root) {
  common::driver::StageDriver::startup(rt::ref(&stage));
  // The whole stage shows on screens of any shape; placement covers what lies beyond it.
  common::driver::StageDriver::autoScaleMode();
  // The application object joins the root before its LAYER_PANEL is handed to the pop-up centre.
  const auto& app = common::system::AppLayer::app();
  root.addChild(app);
  common::center::PopCenter::getInstance()->startup(app->LAYER_PANEL);
  common::driver::TipDriver::getInstance()->startup();
  common::utils::StageLocator::autoFull(KELMain::BUILD_WIDTH, KELMain::BUILD_HEIGHT);
  common::utils::MobiTools::getIns()->startup();
  // The buttons' clicks play through the sound centre.
  common::center::SoundCenter::getIns();
}

void installHooks() {
  using common::manager::RM;
  RM::globalSrcHack = rt::Fn([](const std::string& src) { return contentUrl(src); });
  RM::swfSrcToBytesFunction =
      rt::Fn([](const std::string& src) { return KelUpdateCenter::swfSrcToBytes(src); });
  vfw::net::VeStringLoader::globalCryptoMode = true;
  vfw::ui::controls::VeButton::classSounds.sound_click = "click";
  // Has to come before Purse::load(), which the TownScene constructor calls.
  kelmain::Purse::useLocalStore();
}

}  // namespace

KELMain::KELMain() {
  setName("KELMain");
  // stage() is needed for the startup, so the constructor only registers for the moment the root
  // is added.
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::Fn::weak(this, &KELMain::onAddedToStage));
}

void KELMain::onAddedToStage(rt::Event&) {
  // The event comes again if the root is removed and added once more; the flag keeps the startup
  // to a single run.
  if (m_started) return;
  m_started = true;
  startFramework(*stage(), *this);
  installHooks();
  m_queue = rt::make<kelmain::ResourceQueue>();
  m_queue->start(rt::Fn::weak(this, &KELMain::onResourcesLoaded));
}

void KELMain::onResourcesLoaded() {
  using common::manager::RM;
  // A missing registry or "params" entry skips this step. The shop then works with its own
  // defaults for what is unset: the formula "base" and a discount of 1.
  if (auto params = RM::XML ? RM::XML->getXML("params") : nullptr)
    common::center::ParaCenter::loadXMLListValue(params->elements("para"));
  // The two parts are joined with no separator, so the server address has to end with its own
  // slash.
  m_town = rt::make<kelmain::TownScene>(KelUpdateCenter::updateServer + POSTER_FILE);
  m_town->build();
  common::center::SoundCenter::getIns()->bgmPlay(MUSIC);
  rt::trace("KELMain running");
}

namespace {
const rt::ClassRegistration registration = rt::describe<KELMain>().base<rt::Sprite>();
}
