/*
 * Sends a pooled clip home after use, and cuts the pool link on disposal before the base class's
 * dispose() runs.
 */
#include "vfw/display/BitMovieClipOncer.h"

#include "common/pool/BMCPool.h"
#include "rt/core/ClassBuilder.h"

namespace vfw::display {

void BitMovieClipOncer::reset() {
  stop();
  // A clip that outlives its pool is only stopped.
  if (rt::Ref<common::pool::BMCPool> pool = targetPool.lock()) pool->drop(*this);
}

void BitMovieClipOncer::dispose() {
  targetPool = nullptr;
  BitMovieClip::dispose();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<BitMovieClipOncer>().base<BitMovieClip>().field("classname",
                                                                 &BitMovieClipOncer::classname);
}

}  // namespace vfw::display
