// What a transfer reports to the loader that started it, in order: opened, status (HTTP only),
// progress (any number of times), then exactly one of completed, failed or abandoned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class LoadSink {
 public:
  virtual ~LoadSink() = default;
  virtual void loadOpened() = 0;
  virtual void loadStatus(int status) = 0;
  // Downloads to a file: the response's validator (ETag or Last-Modified, "" when none), told
  // right before a 2xx status.
  virtual void loadValidator(const std::string& validator) { (void)validator; }
  // `total` is 0 when the length is unknown.
  virtual void loadProgress(uint64_t loaded, uint64_t total) = 0;
  virtual void loadCompleted(std::vector<uint8_t> body) = 0;
  virtual void loadFailed(int errorID, const std::string& text) = 0;
  // The runtime is going away: the transfer ends without any further report to the application.
  virtual void loadAbandoned() = 0;
};

}  // namespace rt
