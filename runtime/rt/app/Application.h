// The application object: the process's one link to the device's application life. It reports
// being sent to the background and brought back ("deactivate", "activate"), hardware and keyboard
// key presses (KeyboardEvent "keyDown" and "keyUp", dispatched on this object), errors that escaped
// a callback of the runtime (UncaughtErrorEvent "uncaughtError", after the loop has traced them),
// and takes the request to quit.
//
// Default actions. A "keyDown" of the back key is cancelable; when no listener prevents its
// default, the application quits, as a phone's back key closes the foremost application. Other keys
// have no default action here.
//
// The window or input layer feeds this object (activate, deactivate, keyDown, keyUp); tests call
// the same operations to play a device's events.
#pragma once

#include <cstdint>
#include <string_view>

#include "rt/core/EventDispatcher.h"

namespace rt {

class Application : public EventDispatcher {
 public:
  // The application object of this process, created on first use.
  static Application& instance();

  // Whether the application is in the foreground.
  bool active() const { return m_active; }
  // Brings the application to the foreground; dispatches "activate" when it was in the background.
  void activate();
  // Sends the application to the background; dispatches "deactivate" when it was in the foreground.
  void deactivate();

  // A key press: dispatches a cancelable "keyDown" and runs the key's default action unless a
  // listener prevented it. Returns false when the default was prevented.
  bool keyDown(uint32_t keyCode, uint32_t charCode = 0);
  // A key release: dispatches "keyUp".
  void keyUp(uint32_t keyCode, uint32_t charCode = 0);

  // Asks the runtime to quit with `code`; throws rt::Error when no runtime is running.
  void exit(int code = 0);

  // The runtime's older command interface. "quit" ends the running runtime's loop (when there is
  // one) and is remembered in quitRequested(); other commands are ignored. Never raises.
  static void command(std::string_view name);
  // True once "quit" was issued through command().
  static bool quitRequested();
  // Forgets an earlier "quit" command (for tests).
  static void clearQuitRequest();

 private:
  bool m_active = true;
};

}  // namespace rt
