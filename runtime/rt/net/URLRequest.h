// What to load: a URL ("http://", "https://", "app:/", "app-storage:/", "file://" or a path
// relative to the package), the method, a body for POST, extra headers and a timeout.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Object.h"

namespace rt {

class URLRequest : public Object {
 public:
  static constexpr const char* GET = "GET";
  static constexpr const char* POST = "POST";
  // Milliseconds without any progress after which a transfer fails.
  static constexpr int64_t DEFAULT_TIMEOUT_MS = 30000;

  explicit URLRequest(std::string url = {}) : url(std::move(url)) {}

  std::string url;
  std::string method = GET;
  // The body sent with POST.
  std::string data;
  std::string contentType = "application/x-www-form-urlencoded";
  std::vector<std::pair<std::string, std::string>> requestHeaders;
  // The longest wait for the connection or for the next bytes of the answer, in the runtime's
  // milliseconds; 0 or less waits forever.
  int64_t timeoutMs = DEFAULT_TIMEOUT_MS;
};

}  // namespace rt
