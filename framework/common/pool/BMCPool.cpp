/*
 * Recycles one-shot clips through a queue for each name: get takes from the front and drop appends
 * at the back.
 */
#include "common/pool/BMCPool.h"

#include <algorithm>

#include "common/view/Director.h"
#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"

namespace common::pool {

rt::Ref<vfw::display::BitMovieClipOncer> BMCPool::get(const std::string& classname, unsigned fps) {
  auto& idle = dic[classname];
  if (idle.empty()) idle.push_back(view::FF::getBMCO(classname, this, fps));
  rt::Ref<vfw::display::BitMovieClipOncer> clip = std::move(idle.front());
  idle.pop_front();
  clip->init();
  return clip;
}

void BMCPool::drop(vfw::display::BitMovieClipOncer& bmco) {
  // This reference keeps the clip alive if the display tree held the last one.
  rt::Ref<vfw::display::BitMovieClipOncer> clip = rt::ref(&bmco);
  view::Director::removeMovie(clip.get());
  auto& idle = dic[clip->classname];
  // A clip queued twice would be handed to two users at once.
  if (std::find(idle.begin(), idle.end(), clip) == idle.end()) idle.push_back(clip);
}

namespace {
const rt::ClassRegistration registration = rt::describe<BMCPool>();
}

}  // namespace common::pool
