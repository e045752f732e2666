// The process-wide cache of frame collections and bitmap data by name. A collection is captured the
// first time a class name is asked for; every holder shares what the cache holds, and removing a
// name releases it for all of them.
//
// Module code. The cache holds only objects of the program's own classes: frames are captured into
// the runtime's pixel buffers, and bitmap data of any other class (a picture class of an artwork
// module) is copied into a runtime buffer before it is cached. So an artwork module may unload
// while the cache still holds what was made from its classes.
#pragma once

#include <map>
#include <string>

#include "rt/display/Bitmap.h"
#include "rt/gfx/BitmapData.h"
#include "vfw/display/struct/FrameCollector.h"

namespace vfw::display {

class BitMovieClip;

class BitFactory {
 public:
  static inline std::map<std::string, rt::Ref<struct_::FrameCollector>, std::less<>> collectorData;
  static inline std::map<std::string, rt::Ref<rt::BitmapData>, std::less<>> bitmapdataData;

  // A new bitmap clip over the collection for the name (a pixel-hit-testing one with useBitMouse).
  // Throws "[BitFactory]没有找到名为<name>的帧序列" when there is no collection.
  static rt::Ref<BitMovieClip> createBitMovieClip(const std::string& className, unsigned fps = 0,
                                                  bool useBitMouse = false);
  // The cached collection for the name, captured first when the name is an animated clip class
  // or a bitmap-data class; null for any other name.
  static rt::Ref<struct_::FrameCollector> createBitFrameCollector(const std::string& className);
  static bool hasBitFrameCollector(const std::string& className);
  // The collection for the name, or the error of createBitMovieClip.
  static rt::Ref<struct_::FrameCollector> requireFrames(const std::string& className);

  // A new bitmap over createBitmapData(mappingName).
  static rt::Ref<rt::Bitmap> createBitmap(const std::string& mappingName,
                                          rt::PixelSnapping snapping = rt::PixelSnapping::Auto,
                                          bool smoothing = false);
  // The bitmap data registered under the name, else the first frame's pixels of the name's
  // collection (caching the collection), else null.
  static rt::Ref<rt::BitmapData> createBitmapData(const std::string& mappingName);
  static bool hasBitmapData(const std::string& mappingName);

  // Register under the name, replacing an earlier entry.
  static void mappingBitmapData(const std::string& mappingName, rt::Ref<rt::BitmapData> bmd);
  static void mappingFrameCollector(const std::string& mappingName,
                                    rt::Ref<struct_::FrameCollector> collector);
  // Release what is registered under the name and forget it.
  static void removeBitmapDataMapping(const std::string& mappingName);
  static void removeFrameCollector(const std::string& mappingName);
};

}  // namespace vfw::display
