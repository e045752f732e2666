// The class-wide front door to the player's notices: the standard questions (plain dialogs, or
// the shared ones in VSGMode), screen messages and one-shot bitmap animations.
#pragma once

#include <cstdint>
#include <string>

#include "common/view/YesNoPanel.h"
#include "common/view/YesPanel.h"
#include "rt/core/Fn.h"
#include "vfw/display/BitMovieClip.h"

namespace common::utils {

class Alert {
 public:
  // The display time (ms) of showMsg when none is given.
  static inline int32_t alertScreenMsgTime = 1600;
  // The questions use the shared dialogs when true.
  static inline bool VSGMode = false;

  // A one-button question, popped at once: a new YesPanel, returned; in VSGMode the shared
  // VSGYesPanel, refilled, and null.
  static rt::Ref<view::YesPanel> yes(const std::string& title, const std::string& content,
                                     rt::Fn onYes = nullptr, const std::string& yesText = "确定");
  // A yes/no question, popped at once: a new YesNoPanel, returned; in VSGMode the shared
  // VSGYesNoPanel, refilled, and null. A shared dialog that is still open (in the pop-up stack)
  // keeps its question: the new one raises the stack's duplicate error and changes nothing.
  static rt::Ref<view::YesNoPanel> yesno(const std::string& title, const std::string& content,
                                         rt::Fn onYes = nullptr, rt::Fn onNo = nullptr,
                                         const std::string& yesText = "确定",
                                         const std::string& noText = "取消",
                                         bool callBackFirst = true);

  // The bitmap clip of `mc` at (x, y), playing once and then disposed; the caller adds it to the
  // display tree.
  static rt::Ref<vfw::display::BitMovieClip> showOnceBMC(const std::string& mc, double x, double y,
                                                         unsigned fps = 0);

  // A screen message shown for `time` ms (alertScreenMsgTime for -1).
  static void showMsg(const std::string& content = "", int32_t time = -1);
  // Pause and resume the screen messages.
  static void pauseMsg();
  static void resumeMsg();
};

}  // namespace common::utils
