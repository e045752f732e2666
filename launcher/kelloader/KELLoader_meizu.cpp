#include "kelloader/KELLoader_meizu.h"

#include "MeizuKelAne.h"
#include "kelane/BaseKelAne.h"
#include "kelloader/KELLoaderStarter.h"
#include "kelloader/center/BuildSettings.h"
#include "kelloader/center/KelCenter.h"
#include "kelloader/center/KelUpdateCenter.h"
#include "rt/core/ClassBuilder.h"

namespace kelloader {

std::string KELLoader_meizu::serverAddress = center::UPDATE_SERVER_ADDRESS;

KELLoader_meizu::KELLoader_meizu() {
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::Fn(this, &KELLoader_meizu::onAddedToStage));
}

void KELLoader_meizu::onAddedToStage(rt::Event&) {
  removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Fn(this, &KELLoader_meizu::onAddedToStage));
  center::KelUpdateCenter::updateServer = serverAddress + UPDATE_PATH;
  center::KelCenter::channel = center::KelCenter::CHANNEL_MEIZU;
  center::KelCenter::platform = center::KelCenter::PLATFORM_ANDROID;
  kelane::BaseKelAne::ane = rt::make<MeizuKelAne>();
  KELLoaderStarter::getIns()->loaderStart(*this);
}

namespace {
const rt::ClassRegistration registration = rt::describe<KELLoader_meizu>().base<rt::Sprite>();
}

}  // namespace kelloader
