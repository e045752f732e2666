// The town's landscape: sky, sun, clouds, mountains, hills, a small castle and the houses of the
// town with its shop, drawn for a 720 x 1280 stage.
#pragma once

#include "rt/core/Ref.h"
#include "rt/display/Shape.h"

namespace kelmain {

// A new shape holding the landscape.
rt::Ref<rt::Shape> drawScenery();

}  // namespace kelmain
