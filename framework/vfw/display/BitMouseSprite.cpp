#include "vfw/display/BitMouseSprite.h"

#include "rt/core/ClassBuilder.h"

namespace vfw::display {

// The fields live in the shared BitMouse base, so their members are named on this class.
namespace {
const rt::ClassRegistration registration =
    rt::describe<BitMouseSprite>()
        .base<BitSprite>()
        .field("minAlphaValue",
               static_cast<unsigned BitMouseSprite::*>(&BitMouseSprite::minAlphaValue))
        .field("moveBuff", static_cast<int BitMouseSprite::*>(&BitMouseSprite::moveBuff));
}

}  // namespace vfw::display
