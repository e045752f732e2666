#include "vfw/utils/core/global.h"

namespace vfw::utils::core {

rt::PlainObject& global() {
  static rt::PlainObject* object = rt::make<rt::PlainObject>().leak();  // lives for the process
  return *object;
}

}  // namespace vfw::utils::core
