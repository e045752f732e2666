/*
 * Watches clips through their enter-frame events and runs a completion once their passes are over.
 * The play methods prepare the clip and its completion and hand both to watch, which fills static
 * maps keyed by the object's address. From then on check reads and updates those maps at each
 * frame event, and forget clears them together, on completion, on removeOnce or when a new watch
 * replaces an old one.
 */
#include "common/view/Director.h"

#include <algorithm>

#include "rt/core/Event.h"

namespace common::view {

using vfw::display::BitMovieClip;

namespace {

// The 1-based frame shown by a vector or bitmap clip; other objects stay at frame 1.
int currentFrameOf(const rt::DisplayObject& dis) {
  if (auto* bmc = dynamic_cast<const BitMovieClip*>(&dis)) return bmc->currentFrame();
  if (auto* mc = dynamic_cast<const rt::MovieClip*>(&dis)) return mc->currentFrame();
  // An object stuck at frame 1 never begins a pass, so its completion does not run and the records
  // hold it until removeOnce.
  return 1;
}

void removeMovieArgument(rt::DisplayObject& m) {
  Director::removeMovie(&m);
}

}  // namespace

void Director::playOnce(BitMovieClip& bmc, rt::Fn onComplete, Para para, int loop) {
  if (!onComplete) onComplete = rt::Fn(&bmc, &BitMovieClip::dispose);
  watch(bmc, std::move(onComplete), std::move(para));
  // Must follow watch, whose call to forget would erase the count. A loop of 0 or less counts as
  // one pass.
  loopDic[&bmc] = std::max(1, loop);
}

void Director::playOnceMC(rt::MovieClip& mc, rt::Fn onComplete, Para para) {
  mc.gotoAndPlay(1);
  if (!onComplete) {
    onComplete = rt::Fn(&removeMovieArgument);
    para = std::vector<rt::Value>{rt::Value(rt::ref(&mc))};
  }
  watch(mc, std::move(onComplete), std::move(para));
}

void Director::playOnceBMCO(vfw::display::BitMovieClipOncer& bmco, rt::Fn onComplete, Para para) {
  bmco.gotoAndPlay(1);
  rt::Fn reset(&bmco, &vfw::display::BitMovieClipOncer::reset);
  if (onComplete) {
    // The clip's reset first, then the caller's completion with its arguments.
    rt::Fn then = std::move(onComplete);
    std::vector<rt::Value> args = para ? std::move(*para) : std::vector<rt::Value>{};
    // The arguments travel inside the wrapper, so watch gets none.
    watch(bmco, rt::Fn([reset, then, args](rt::Args) {
            reset();
            then.call(args);
          }),
          std::nullopt);
  } else {
    watch(bmco, reset, std::nullopt);
  }
}

void Director::watch(rt::DisplayObject& dis, rt::Fn onComplete, Para para) {
  forget(dis);  // a new watch starts with nothing of an earlier one
  watched[&dis] = rt::ref(&dis);
  mcDic[&dis] = std::move(onComplete);
  if (para) paraDic[&dis] = std::move(*para);
  dis.addEventListener(rt::Event::ENTER_FRAME, rt::Fn(&Director::check));
}

void Director::check(rt::Event& event) {
  auto* dis = dynamic_cast<rt::DisplayObject*>(event.currentTarget());
  if (!dis || !watched.contains(dis)) return;
  const int frame = currentFrameOf(*dis);
  auto pre = preDic.find(dis);
  if (pre == preDic.end()) {
    // For frames seen as 1, 2, 3, 1, the 2 makes this record, the 3 changes nothing and the last 1
    // ends the pass.
    if (frame != 1) preDic[dis] = frame;
    return;
  }
  if (frame != 1) return;
  auto loops = loopDic.find(dis);
  // With loop 3 the count falls to 2 and 1, each time clearing preDic so that the clip must leave
  // frame 1 again; at 0 the completion goes ahead. Clips without a count finish after one pass.
  if (loops != loopDic.end() && --loops->second > 0) {
    preDic.erase(pre);
    return;
  }
  // The records go before the completion runs, so that a completion may watch the object again.
  rt::Ref<rt::DisplayObject> keep = watched[dis];
  rt::Fn complete = mcDic[dis];
  auto para = paraDic.find(dis);
  std::vector<rt::Value> args = para != paraDic.end() ? para->second : std::vector<rt::Value>{};
  forget(*dis);
  complete.call(args);
}

void Director::removeOnce(const rt::DisplayObject& dis) {
  forget(dis);
}

void Director::forget(const rt::DisplayObject& dis) {
  auto it = watched.find(&dis);
  if (it == watched.end()) return;
  it->second->removeEventListener(rt::Event::ENTER_FRAME, rt::Fn(&Director::check));
  preDic.erase(&dis);
  mcDic.erase(&dis);
  paraDic.erase(&dis);
  loopDic.erase(&dis);
  // Comes last because it may release the object that dis refers to.
  watched.erase(it);
}

void Director::removeMovie(rt::DisplayObject* m) {
  if (!m) return;
  // Leaving the parent may drop the last reference, and the clip is still to be stopped.
  rt::Ref<rt::DisplayObject> keep = rt::ref(m);
  if (rt::DisplayObjectContainer* parent = m->parent()) parent->removeChild(*m);
  if (auto* bmc = dynamic_cast<BitMovieClip*>(m))
    bmc->stop();
  else if (auto* mc = dynamic_cast<rt::MovieClip*>(m))
    mc->stop();
}

void Director::removeMoviesChild(rt::DisplayObjectContainer* m) {
  if (!m) return;
  while (m->numChildren() > 0) m->removeChildAt(0);
}

}  // namespace common::view
