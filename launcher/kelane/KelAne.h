// `KelAne`: the installed channel adapter, as the main module reaches it (read-only).
#pragma once

#include "kelane/BaseKelAne.h"

namespace kelane {

inline rt::Ref<BaseKelAne> KelAne() {
  return BaseKelAne::ane;
}

}  // namespace kelane
