/*
 * Sends addresses to the system's opener; native paths are rewritten first and then take the same
 * route.
 */
#include "common/utils/Browser.h"

#include <algorithm>

#include "rt/app/UrlOpener.h"

namespace common::utils {

void Browser::gotoPage(const std::string& _newURL, const std::string& _target) {
  rt::UrlOpener::open(_newURL, _target);
}

void Browser::gotoNativePath(const std::string& _newURL) {
  std::string path = _newURL;
  // Works on a copy, turning "C:/data/a.txt" into "C:\data\a.txt".
  std::replace(path.begin(), path.end(), '/', '\\');
  gotoPage(path, "_blank");
}

}  // namespace common::utils
