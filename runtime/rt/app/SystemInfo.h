// What the runtime tells the program about the machine: the operating-system description and the
// screen resolution. Both are read from the machine on first use (uname, the first connected
// display's preferred mode) and can be set by command-line options or by tests.
#pragma once

#include <string>

namespace rt {

class SystemInfo {
 public:
  // The operating-system description: "Desktop <system name> <release>" on this desktop runtime
  // (for example "Desktop Linux 6.1.0"); a run may set a phone's own ("Linux ..." on Android).
  static const std::string& os();
  static void setOs(std::string text);

  // The screen's size in pixels.
  static int screenResolutionX();
  static int screenResolutionY();
  // Sets both sizes; each must be positive (ArgumentError otherwise).
  static void setScreenResolution(int x, int y);
};

}  // namespace rt
