#include "common/utils/Alert.h"

#include "common/center/ScreenCenter.h"

namespace common::utils {

using center::ScreenCenter;

void Alert::showMsg(const std::string& content, int32_t time) {
  ScreenCenter::showMsg(content, time == -1 ? alertScreenMsgTime : time);
}

void Alert::pauseMsg() {
  ScreenCenter::getInstance()->pause();
}

void Alert::resumeMsg() {
  ScreenCenter::getInstance()->resume();
}

}  // namespace common::utils
