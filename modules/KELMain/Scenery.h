// The landscape behind the sample main module's texts: sky, sun, clouds, mountains, hills and a
// small castle, drawn for a 720 x 1280 stage.
#pragma once

#include "rt/core/Ref.h"
#include "rt/display/Shape.h"

namespace kelmain {

// A new shape holding the landscape.
rt::Ref<rt::Shape> drawScenery();

}  // namespace kelmain
