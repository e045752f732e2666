// The queue of screen messages: requests are released at most one per interval (350 ms by
// default), so a burst of messages comes up one after another instead of on top of each other.
// The first message of a quiet period shows at once; the release timer stops at the first tick
// that finds the queue empty. Released notices go to the pointer layer of the application layers,
// centred 50 pixels above the stage centre, and come back to the pool when they have faded.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "common/pool/BasePool.h"
#include "rt/loop/Timer.h"
#include "vfw/utils/core/Singleton.h"

namespace common::center {

class ScreenCenter : public vfw::utils::core::Singleton {
 public:
  // One queued message: the rich text and its display time in milliseconds.
  struct Request {
    std::string content;
    int32_t time;
  };

  // Creates the notice pool and the (stopped) release timer.
  ScreenCenter();
  // Stops the release timer, which the runtime would otherwise hold while it runs.
  ~ScreenCenter() override;

  static rt::Ref<ScreenCenter> getInstance();
  // getInstance()->queueMsg(content, time).
  static void showMsg(const std::string& content = "", int32_t time = 1600);

  // Pooled notices (common::view::ScreenMessage).
  rt::Ref<pool::BasePool> messagePool;
  // The queue, oldest first.
  std::deque<Request> messages;
  // The repeating release timer, running while messages are being released.
  rt::Ref<rt::Timer> delay;
  bool paused = false;

  // Queues the message; when not paused and no release is under way, releases one at once and
  // starts the timer.
  void queueMsg(const std::string& content = "", int32_t time = 1600);
  // Stops releasing; queued messages wait, notices already shown go on.
  void pause();
  // Releases a queued message at once (when there is one) and restarts the timer.
  void resume();
  // Sets the release interval in milliseconds.
  void setShowMsgDelay(double ms = 350);

 private:
  // Releases the oldest queued message, or stops the timer when there is none.
  void messageDelayHandler();
};

}  // namespace common::center
