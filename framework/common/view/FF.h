// The asset factory: every piece of artwork is made through it by name. Vector clips come from
// the class space (artwork modules included); bitmaps, bitmap sprites and bitmap clips share the
// frames and bitmap data that BitFactory caches under the name, so making them draws nothing after
// the first capture.
#pragma once

#include <map>
#include <string>

#include "rt/core/Class.h"
#include "rt/display/Bitmap.h"
#include "rt/display/MovieClip.h"
#include "vfw/display/BitMouseMovieClip.h"
#include "vfw/display/BitMouseSprite.h"
#include "vfw/display/BitMovieClip.h"
#include "vfw/display/BitMovieClipOncer.h"
#include "vfw/display/BitSprite.h"
#include "vfw/display/VeSprite.h"
#include "vfw/display/struct/FrameCollector.h"
#include "vfw/utils/core/Singleton.h"

namespace common::pool {
class BMCPool;
}

namespace common::view {

class FF : public vfw::utils::core::Singleton {
 public:
  // Name -> class consulted before the class space, so the application can put its own class
  // behind a name.
  static inline std::map<std::string, const rt::Class*> hackMCApplication;

  // A new animated clip of the class under `name`, or null (with the trace line
  // "没有找到名为[<name>]的MovieClip") when there is no such class, its construction fails or it
  // is not an animated clip. `catchAsBitmap` keeps the clip's drawing cached as a bitmap.
  static rt::Ref<rt::MovieClip> getMC(const std::string& name, bool catchAsBitmap = false);

  // Bitmap clips over the cached frames of `name`; without frames they throw
  // "[BitFactory]没有找到名为<name>的帧序列".
  static rt::Ref<vfw::display::BitMovieClip> getBMC(const std::string& name, unsigned fps = 0);
  // A one-shot clip bound to `pool` (which may be null), named after `name`, after its init().
  static rt::Ref<vfw::display::BitMovieClipOncer> getBMCO(const std::string& name,
                                                          pool::BMCPool* pool = nullptr,
                                                          unsigned fps = 0);
  static rt::Ref<vfw::display::BitMouseMovieClip> getBMMC(const std::string& name,
                                                          unsigned fps = 0);

  // A new bitmap over the cached bitmap data of `name` (none when the name has none).
  static rt::Ref<rt::Bitmap> getBM(const std::string& name,
                                   rt::PixelSnapping snapping = rt::PixelSnapping::Auto,
                                   bool smoothing = false);
  // getBM inside a pixel-hit-testing sprite / a plain sprite.
  static rt::Ref<vfw::display::BitMouseSprite> getBMS(
      const std::string& name, rt::PixelSnapping snapping = rt::PixelSnapping::Auto,
      bool smoothing = false);
  static rt::Ref<vfw::display::VeSprite> getS(const std::string& name,
                                              rt::PixelSnapping snapping = rt::PixelSnapping::Auto,
                                              bool smoothing = false);
  // A sprite showing the first cached frame of `name` at its offsets; without mouseEnable neither
  // the sprite nor its children take pointer input. Throws the BitFactory error without frames.
  static rt::Ref<vfw::display::BitSprite> getBS(const std::string& name, bool mouseEnable = true,
                                                bool smooth = true);

  static rt::Ref<rt::BitmapData> getBMD(const std::string& name);
  static rt::Ref<vfw::display::struct_::FrameCollector> getFC(const std::string& name);
  // Frame `flag` (from 0) of the cached frames of `name`; throws the BitFactory error without
  // frames and a RangeError for a flag outside them.
  static vfw::display::struct_::IFrame* getF(const std::string& name, int flag = 0);
  static bool hasBitmapData(const std::string& name);
  // The loaded display module registered under the resource identifier `name` in the resource
  // registry, or null (also before the registry exists).
  static rt::Ref<rt::DisplayObjectContainer> getSWF(const std::string& name);
};

}  // namespace common::view
