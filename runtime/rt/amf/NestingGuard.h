// Counts one level of nesting of the AMF 3 reader or writer while it lives and refuses to go
// deeper than the shared limit.
#pragma once

#include <string>

#include "rt/amf/Amf3Marker.h"
#include "rt/core/Error.h"

namespace rt::amf3 {

class NestingGuard {
 public:
  explicit NestingGuard(int& depth) : m_depth(depth) {
    if (m_depth >= kMaxNesting)
      throw RangeError("AMF 3: values nested deeper than " + std::to_string(kMaxNesting) +
                       " levels are not supported");
    ++m_depth;
  }
  ~NestingGuard() { --m_depth; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;

 private:
  int& m_depth;
};

}  // namespace rt::amf3
