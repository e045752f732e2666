// Process-wide settings of the application services, with their defaults. The main module may
// change any of them before it first uses the service that reads it.
#pragma once

#include <string>

namespace common::utils {

struct SysSetting {
  // The platform code, one of the Platform texts.
  static inline std::string platform = "web";
  // The language code, one of the Language texts.
  static inline std::string lang = "chs";
  // Path of the resource list that the main module loads.
  static inline std::string configFileSrc = "config.xml";
  static inline int maxRetry = 3;
  // Plays of one sound name counted before further plays are refused; 50000 or more: no counting.
  static inline int maxSoundChannel = 50000;
  // Default fade time (s) of fading pop-up panels.
  static inline double alphaPopPanelTime = 0.3;
  static inline bool buttonUseHandCursor = false;
  // Buttons follow touch begin/end and listen for the touch tap instead of pointer events.
  static inline bool buttonUseTouchEvent = false;
  static inline bool imgContainerAlphaMode = false;
  static inline int imgContainerAlphaTime = 500;
  // Class names of the artwork behind the framework's standard views.
  static inline std::string base9GridName = "skin.TipBackground";
  static inline std::string baseWaitingPanel = "skin.WaitingPanelUI";
  static inline std::string baseYesNoPanel = "skin.YesNoPanelUI";
  static inline std::string baseYesPanel = "skin.YesPanelUI";
  static inline std::string baseTextTipUIName = "skin.TextTipUI";
  static inline std::string baseScreenMsg = "skin.ScreenMsgUI";
  static inline std::string vsgWaitingPanel = "skin.VSGWaitingPanelUI";
  // Opacity of the mask behind pop-up panels.
  static inline double popMaskAlpha = 0.4;
  // Interval (ms) between screen messages.
  static inline double screenDelay = 350;
};

}  // namespace common::utils
