#include "vfw/display/BitMouseMovieClip.h"

#include "rt/core/ClassBuilder.h"

namespace vfw::display {

// The fields live in the shared BitMouse base, so their members are named on this class.
namespace {
const rt::ClassRegistration registration =
    rt::describe<BitMouseMovieClip>()
        .base<BitMovieClip>()
        .field("minAlphaValue",
               static_cast<unsigned BitMouseMovieClip::*>(&BitMouseMovieClip::minAlphaValue))
        .field("moveBuff", static_cast<int BitMouseMovieClip::*>(&BitMouseMovieClip::moveBuff));
}

}  // namespace vfw::display
