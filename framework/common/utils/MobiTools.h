// What kind of device the program runs on, and the application's life on it: foreground and
// background, the hardware back and menu keys, and quitting.
#pragma once

#include <string>

#include "rt/core/Fn.h"
#include "rt/core/KeyboardEvent.h"
#include "rt/core/Value.h"
#include "vfw/utils/core/Singleton.h"

namespace common::utils {

class MobiTools : public vfw::utils::core::Singleton {
 public:
  // The detected platform code, "" until the first detection.
  static inline std::string platformsString;
  // -1 not decided yet, 1 a phone, 0 not a phone.
  static inline int _isMobi = -1;

  // Whether the application is in the foreground (follows the application object after startup).
  bool activity = true;
  // Hooks without arguments for coming to the foreground, going to the background, and the back
  // and menu keys; empty ones are skipped.
  rt::Fn onActioveteFun;
  rt::Fn onDeactivateFun;
  rt::Fn onBackFun;
  rt::Fn onMenuFun;

  MobiTools() = default;

  // The platform code, decided once from the operating-system description: "pc", "android" or
  // "ios".
  static std::string getProtable();
  // True on "android" and "ios", which also switches touch input to single touch points; decided
  // once.
  static bool isMobi();
  static rt::Ref<MobiTools> getIns();
  static rt::Ref<MobiTools> getInstance() { return getIns(); }

  // Follows the application object's foreground, background and key events (keys weakly).
  void startup();
  // In the foreground: stops every key from reaching further listeners, and for home, back and
  // menu also prevents the default action and runs the key's hook. Ignored in the background.
  void onKeyDown(rt::KeyboardEvent& event);
  // Does nothing; the home key is only kept from its default action.
  void onHome();
  void onBack();
  void onMenu();
  // Marks the application in the foreground and calls onActioveteFun.
  void onActivate(const rt::Value& event = rt::Value::null());
  // Marks the application in the background and calls onDeactivateFun.
  void onDeActivate(const rt::Value& event = rt::Value::null());
  // Quits the application; falls back to the runtime's "quit" command and never raises.
  // Usable directly as a button handler: arguments are ignored.
  void exit();
};

}  // namespace common::utils
