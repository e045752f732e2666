/*
 * Detects the device kind from the operating-system description and relays the application's
 * activation and key events to optional hooks. Detection is lazy and shared by the whole process:
 * isMobi asks getProtable, and both keep their first answer in static fields. The event side
 * belongs to the instance and hears nothing from the application until startup registers the
 * handlers. The activation handlers then set activity, which onKeyDown reads before it handles a
 * key.
 */
#include "common/utils/MobiTools.h"

#include "common/utils/Platform.h"
#include "rt/app/Application.h"
#include "rt/app/Keyboard.h"
#include "rt/app/Multitouch.h"
#include "rt/app/SystemInfo.h"
#include "rt/core/ClassBuilder.h"

namespace common::utils {

namespace {
bool startsWith(const std::string& text, const char* prefix) {
  // Searching backwards from position 0 can match at index 0 alone, so "Windows 10" passes for
  // "Windows" and "My Windows" does not.
  return text.rfind(prefix, 0) == 0;
}
}  // namespace

std::string MobiTools::getProtable() {
  if (platformsString.empty()) {
    const std::string& os = rt::SystemInfo::os();
    if (startsWith(os, "Windows"))
      platformsString = Platform::PC;
    else if (startsWith(os, "Linux"))
      platformsString = Platform::ANDORID;
    else if (startsWith(os, "iPhone") || startsWith(os, "iOS"))
      platformsString = Platform::IOS;
    else
      platformsString = Platform::PC;
  }
  return platformsString;
}

bool MobiTools::isMobi() {
  if (_isMobi == -1) {
    const std::string platform = getProtable();
    _isMobi = platform == Platform::ANDORID || platform == Platform::IOS ? 1 : 0;
    // Sits inside the first-decision branch, so the input mode is set once and later calls leave
    // it alone.
    if (_isMobi == 1) rt::Multitouch::setInputMode(rt::Multitouch::TOUCH_POINT);
  }
  return _isMobi == 1;
}

rt::Ref<MobiTools> MobiTools::getIns() {
  return Singleton::getInstanceOrCreate<MobiTools>();
}

void MobiTools::startup() {
  rt::Application& app = rt::Application::instance();
  app.addEventListener(rt::Event::DEACTIVATE, rt::Fn(this, &MobiTools::onDeActivate));
  app.addEventListener(rt::Event::ACTIVATE, rt::Fn(this, &MobiTools::onActivate));
  app.addEventListener(rt::KeyboardEvent::KEY_DOWN, rt::Fn(this, &MobiTools::onKeyDown), false, 0,
                       true);
}

void MobiTools::onKeyDown(rt::KeyboardEvent& event) {
  if (!activity) return;
  // Comes after the activity check, so in the background keys still reach other listeners.
  event.stopImmediatePropagation();
  switch (event.keyCode()) {
    case rt::Keyboard::HOME:
      event.preventDefault();
      onHome();
      break;
    case rt::Keyboard::BACK:
      event.preventDefault();
      onBack();
      break;
    case rt::Keyboard::MENU:
      event.preventDefault();
      onMenu();
      break;
    default:
      break;
  }
}

void MobiTools::onHome() {}

void MobiTools::onBack() {
  if (onBackFun) onBackFun();
}

void MobiTools::onMenu() {
  if (onMenuFun) onMenuFun();
}

void MobiTools::onActivate(const rt::Value&) {
  // Set before the hook runs, so the hook already sees the new state.
  activity = true;
  if (onActioveteFun) onActioveteFun();
}

void MobiTools::onDeActivate(const rt::Value&) {
  activity = false;
  if (onDeactivateFun) onDeactivateFun();
}

void MobiTools::exit() {
  try {
    rt::Application::instance().exit(0);
    return;
  } catch (...) {
    // Any failure of the normal request falls back to the older command, which never raises.
  }
  // Reached when the normal request threw, because success returns inside the try block.
  rt::Application::command("quit");
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<MobiTools>().base<vfw::utils::core::Singleton>().field("activity",
                                                                        &MobiTools::activity);
}

}  // namespace common::utils
