// Opening web pages and desktop paths in the system browser.
#pragma once

#include <string>

namespace common::utils {

class Browser {
 public:
  // Opens `_newURL` in the browser window named `_target` (a new window by default).
  static void gotoPage(const std::string& _newURL, const std::string& _target = "_blank");
  // Opens `_newURL` with every "/" turned into a backslash, in a new window.
  static void gotoNativePath(const std::string& _newURL);
};

}  // namespace common::utils
