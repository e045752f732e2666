/*
 * Makes display objects from asset names by two routes. Vector clips are constructed from a class,
 * and failure gives a trace line and null. Bitmap artwork goes through BitFactory, whose cached
 * frames and bitmap data are wrapped here in new clips, bitmaps or sprites; there, missing frames
 * raise an error, so callers must handle the two routes differently.
 */
#include "common/view/FF.h"

#include "common/manager/RM.h"
#include "common/manager/SwfManager.h"
#include "common/pool/BMCPool.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "vfw/display/BitFactory.h"

namespace common::view {

using vfw::display::BitFactory;

rt::Ref<rt::MovieClip> FF::getMC(const std::string& name, bool catchAsBitmap) {
  // An entry here wins even when its class is null: the name then yields no clip, with no fallback
  // to the class space.
  auto hack = hackMCApplication.find(name);
  const rt::Class* c =
      hack != hackMCApplication.end() ? hack->second : rt::ClassSpace::global().find(name);
  rt::Ref<rt::MovieClip> clip;
  // Only rt::Error turns into a null result; other exceptions reach the caller.
  try {
    if (c && c->hasFactory()) clip = rt::cast<rt::MovieClip>(c->create());
  } catch (const rt::Error&) {
    clip = nullptr;
  }
  if (!clip) {
    rt::trace("没有找到名为[" + name + "]的MovieClip");
    return nullptr;
  }
  clip->setCacheAsBitmap(catchAsBitmap);
  return clip;
}

rt::Ref<vfw::display::BitMovieClip> FF::getBMC(const std::string& name, unsigned fps) {
  return BitFactory::createBitMovieClip(name, fps);
}

rt::Ref<vfw::display::BitMovieClipOncer> FF::getBMCO(const std::string& name, pool::BMCPool* pool,
                                                     unsigned fps) {
  auto clip = rt::make<vfw::display::BitMovieClipOncer>(BitFactory::requireFrames(name), fps);
  // The name and the pool are set before init, so it runs on a clip that already has both.
  clip->classname = name;
  clip->targetPool = pool;
  clip->init();
  return clip;
}

rt::Ref<vfw::display::BitMouseMovieClip> FF::getBMMC(const std::string& name, unsigned fps) {
  return rt::cast<vfw::display::BitMouseMovieClip>(BitFactory::createBitMovieClip(name, fps, true));
}

rt::Ref<rt::Bitmap> FF::getBM(const std::string& name, rt::PixelSnapping snapping, bool smoothing) {
  return BitFactory::createBitmap(name, snapping, smoothing);
}

rt::Ref<vfw::display::BitMouseSprite> FF::getBMS(const std::string& name,
                                                 rt::PixelSnapping snapping, bool smoothing) {
  return rt::make<vfw::display::BitMouseSprite>(getBM(name, snapping, smoothing));
}

rt::Ref<vfw::display::VeSprite> FF::getS(const std::string& name, rt::PixelSnapping snapping,
                                         bool smoothing) {
  auto sprite = rt::make<vfw::display::VeSprite>();
  sprite->addChild(getBM(name, snapping, smoothing));
  return sprite;
}

rt::Ref<vfw::display::BitSprite> FF::getBS(const std::string& name, bool mouseEnable, bool smooth) {
  // Raises an error when the name has no frames, so the null checks below matter only for an empty
  // frame entry.
  const vfw::display::struct_::IFrame* first = getF(name, 0);
  auto shown =
      rt::make<rt::Bitmap>(first ? first->bitmapData() : nullptr, rt::PixelSnapping::Auto, smooth);
  if (first) {
    // The offsets go on the bitmap, leaving the sprite's own position free for the caller: with an
    // x offset of -10 and the sprite at 100, the artwork starts at 90.
    shown->setX(first->floatX());
    shown->setY(first->floatY());
  }
  auto sprite = rt::make<vfw::display::BitSprite>(shown);
  if (!mouseEnable) {
    sprite->setMouseEnabled(false);
    sprite->setMouseChildren(false);
  }
  return sprite;
}

rt::Ref<rt::BitmapData> FF::getBMD(const std::string& name) {
  return BitFactory::createBitmapData(name);
}

rt::Ref<vfw::display::struct_::FrameCollector> FF::getFC(const std::string& name) {
  return BitFactory::createBitFrameCollector(name);
}

// The pointer carries no ownership; the frame belongs to the cached collection.
vfw::display::struct_::IFrame* FF::getF(const std::string& name, int flag) {
  return BitFactory::requireFrames(name)->get(flag);
}

bool FF::hasBitmapData(const std::string& name) {
  return BitFactory::hasBitmapData(name);
}

namespace {
const rt::ClassRegistration registration = rt::describe<FF>().base<vfw::utils::core::Singleton>();
}

// Hands out the registered module itself, not a new instance as getMC does, so its callers share
// one object.
rt::Ref<rt::DisplayObjectContainer> FF::getSWF(const std::string& name) {
  return manager::RM::SWF ? manager::RM::SWF->getSWF(name) : nullptr;
}

}  // namespace common::view
