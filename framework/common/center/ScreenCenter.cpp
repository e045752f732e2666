/*
 * Releases queued texts as pooled notices, paced by one repeating timer. queueMsg appends a
 * request and, if the timer is idle, calls messageDelayHandler directly before starting it; later
 * ticks run the same handler until it finds the queue empty. The running timer thus doubles as the
 * sign that a release is under way.
 */
#include "common/center/ScreenCenter.h"

#include "common/driver/StageDriver.h"
#include "common/system/AppLayer.h"
#include "common/utils/SysSetting.h"
#include "common/view/ScreenMessage.h"
#include "rt/core/ClassBuilder.h"
#include "rt/loop/TimerEvent.h"

namespace common::center {

using view::ScreenMessage;

ScreenCenter::ScreenCenter()
    : messagePool(rt::make<pool::BasePool>(rt::classOf<ScreenMessage>())),
      delay(rt::make<rt::Timer>(utils::SysSetting::screenDelay)) {
  delay->addEventListener(rt::TimerEvent::TIMER,
                          rt::Fn::weak(this, &ScreenCenter::messageDelayHandler));
}

ScreenCenter::~ScreenCenter() {
  delay->stop();
}

rt::Ref<ScreenCenter> ScreenCenter::getInstance() {
  return Singleton::getInstanceOrCreate<ScreenCenter>();
}

void ScreenCenter::showMsg(const std::string& content, int32_t time) {
  getInstance()->queueMsg(content, time);
}

void ScreenCenter::queueMsg(const std::string& content, int32_t time) {
  messages.push_back({content, time});
  // While the timer runs, the message waits for a tick. At 350 ms, three messages queued together
  // show at about 0, 350 and 700 ms, and the tick at 1050 stops the timer.
  if (paused || delay->running()) return;
  messageDelayHandler();
  delay->start();
}

void ScreenCenter::pause() {
  paused = true;
  delay->stop();
}

void ScreenCenter::resume() {
  paused = false;
  messageDelayHandler();
  // Starts the timer even if the handler has just stopped it on an empty queue; the next tick then
  // stops it again.
  delay->start();
}

void ScreenCenter::setShowMsgDelay(double ms) {
  delay->setDelay(ms);
}

void ScreenCenter::messageDelayHandler() {
  if (messages.empty()) {
    delay->stop();
    return;
  }
  const Request request = std::move(messages.front());
  messages.pop_front();
  rt::Ref<ScreenMessage> notice = rt::cast<ScreenMessage>(messagePool->get());
  notice->setContent(request.content);
  notice->time = request.time;
  driver::StageDriver::setCenter(*notice);
  notice->setY(notice->y() - 50);
  // A pooled notice may have faded out in its last use, so its alpha is restored.
  notice->setAlpha(1);
  system::AppLayer::app()->LAYER_MOUSE->addChild(notice);
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<ScreenCenter>().base<vfw::utils::core::Singleton>().field("paused",
                                                                           &ScreenCenter::paused);
}

}  // namespace common::center
