// `global`: one process-wide object, empty at start, in which named values are kept (the
// parameter store puts a dotted name such as "setting.autoSaveName" there as nested members).
#pragma once

#include "rt/core/PlainObject.h"

namespace vfw::utils::core {

rt::PlainObject& global();

}  // namespace vfw::utils::core
