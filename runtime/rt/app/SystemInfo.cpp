#include "rt/app/SystemInfo.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "rt/core/Error.h"

namespace rt {

namespace {

// This runtime runs on desktops: its description says so, since the framework reads a bare
// "Linux" as a phone. A run can still pose as a phone by setting the description.
std::string machineOs() {
  utsname u{};
  if (::uname(&u) != 0) return "Desktop";
  return std::string("Desktop ") + u.sysname + " " + u.release;
}

// The preferred mode ("1920x1080") of the first connected display connector, if the machine has
// one.
std::optional<std::pair<int, int>> machineScreen() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
    std::ifstream status(entry.path() / "status");
    std::string state;
    if (!(status >> state) || state != "connected") continue;
    std::ifstream modes(entry.path() / "modes");
    int x = 0, y = 0;
    char sep = 0;
    if (modes >> x >> sep >> y && sep == 'x' && x > 0 && y > 0) return std::make_pair(x, y);
  }
  return std::nullopt;
}

struct Info {
  std::string os = machineOs();
  std::pair<int, int> screen = machineScreen().value_or(std::make_pair(1920, 1080));
};

Info& info() {
  static Info i;
  return i;
}

}  // namespace

const std::string& SystemInfo::os() {
  return info().os;
}

void SystemInfo::setOs(std::string text) {
  info().os = std::move(text);
}

int SystemInfo::screenResolutionX() {
  return info().screen.first;
}

int SystemInfo::screenResolutionY() {
  return info().screen.second;
}

void SystemInfo::setScreenResolution(int x, int y) {
  if (x <= 0 || y <= 0) throw ArgumentError("Screen resolution must be positive");
  info().screen = {x, y};
}

}  // namespace rt
