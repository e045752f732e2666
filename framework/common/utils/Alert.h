// The class-wide front door to the player's notices: screen messages, and (with the dialogs) the
// standard questions.
#pragma once

#include <cstdint>
#include <string>

namespace common::utils {

class Alert {
 public:
  // The display time (ms) of showMsg when none is given.
  static inline int32_t alertScreenMsgTime = 1600;
  // The questions use the shared dialogs when true.
  static inline bool VSGMode = false;

  // A screen message shown for `time` ms (alertScreenMsgTime for -1).
  static void showMsg(const std::string& content = "", int32_t time = -1);
  // Pause and resume the screen messages.
  static void pauseMsg();
  static void resumeMsg();
};

}  // namespace common::utils
