/*
 * Looks up artwork by name in two maps, one of frame collections and one of single buffers, and
 * fills the first from registered classes on demand. Bitmap lookups try bitmapdataData and then
 * fall back to createBitFrameCollector(), so one captured class serves both clips and still
 * bitmaps. The mapping functions enter objects by hand, and the remove functions take them out and
 * dispose them.
 */
#include "vfw/display/BitFactory.h"

#include <typeinfo>

#include "rt/core/ClassSpace.h"
#include "rt/core/Error.h"
#include "vfw/display/BitMouseMovieClip.h"
#include "vfw/display/BitMovieClip.h"
#include "vfw/display/FrameCatcher.h"
#include "vfw/display/struct/BitFrame.h"

namespace vfw::display {

using struct_::BitFrame;
using struct_::FrameCollector;

namespace {

// The pixels in a buffer of the runtime's own class: a subclass (whose code may live in a module
// that unloads) is copied.
rt::Ref<rt::BitmapData> runtimeCopy(rt::Ref<rt::BitmapData> bmd) {
  if (!bmd) return bmd;
  const rt::BitmapData& pixels = *bmd;
  // typeid on the reference gives the dynamic type, so a subclass instance differs here and goes
  // on to be cloned. A disposed buffer has no pixels left to copy and is returned as it is,
  // whatever its class.
  if (typeid(pixels) == typeid(rt::BitmapData) || bmd->isDisposed()) return bmd;
  return bmd->clone();
}

// The collection captured from a new instance of the class: an animated clip frame by frame, a
// bitmap-data class as one frame at (0, 0). Null for classes of any other kind.
rt::Ref<FrameCollector> capture(const rt::Class& c) {
  if (!c.hasFactory()) return nullptr;
  if (c.is(rt::ClassKind::MovieClip))
    return FrameCatcher::catchFrameCollector(rt::cast<rt::MovieClip>(c.create()).get());
  if (!c.is(rt::ClassKind::BitmapData)) return nullptr;
  rt::Ref<rt::BitmapData> pixels = runtimeCopy(rt::cast<rt::BitmapData>(c.create()));
  if (!pixels) return nullptr;
  auto collector = rt::make<FrameCollector>(1);
  collector->set(0, rt::make<BitFrame>(pixels));
  return collector;
}

}  // namespace

rt::Ref<BitMovieClip> BitFactory::createBitMovieClip(const std::string& className, unsigned fps,
                                                     bool useBitMouse) {
  rt::Ref<FrameCollector> frames = requireFrames(className);
  if (useBitMouse) return rt::make<BitMouseMovieClip>(std::move(frames), fps);
  return rt::make<BitMovieClip>(std::move(frames), fps);
}

rt::Ref<FrameCollector> BitFactory::createBitFrameCollector(const std::string& className) {
  // The map is asked before the class registry, so a collection mapped by hand hides a class of
  // the same name. A mapped null also counts as found and is returned without a capture.
  if (auto it = collectorData.find(className); it != collectorData.end()) return it->second;
  const rt::Class* c = rt::ClassSpace::global().find(className);
  rt::Ref<FrameCollector> collector = c ? capture(*c) : nullptr;
  // A failed lookup is not stored, so a class registered later under this name is still found by
  // the next call.
  if (collector) collectorData[className] = collector;
  return collector;
}

bool BitFactory::hasBitFrameCollector(const std::string& className) {
  return collectorData.contains(className);
}

rt::Ref<FrameCollector> BitFactory::requireFrames(const std::string& className) {
  rt::Ref<FrameCollector> collector = createBitFrameCollector(className);
  // An empty collection is treated like a missing one, because the BitMovieClip constructor
  // refuses it.
  if (!collector || collector->length() == 0)
    throw rt::Error("[BitFactory]没有找到名为" + className + "的帧序列");
  return collector;
}

rt::Ref<rt::Bitmap> BitFactory::createBitmap(const std::string& mappingName,
                                             rt::PixelSnapping snapping, bool smoothing) {
  // Unlike createBitMovieClip(), an unknown name raises nothing here: the bitmap is made over null
  // data.
  return rt::make<rt::Bitmap>(createBitmapData(mappingName), snapping, smoothing);
}

rt::Ref<rt::BitmapData> BitFactory::createBitmapData(const std::string& mappingName) {
  if (auto it = bitmapdataData.find(mappingName); it != bitmapdataData.end()) return it->second;
  rt::Ref<FrameCollector> collector = createBitFrameCollector(mappingName);
  if (!collector || collector->length() == 0 || !collector->get(0)) return nullptr;
  return collector->get(0)->bitmapData();
}

bool BitFactory::hasBitmapData(const std::string& mappingName) {
  // Asking may capture the class and leave its collection in collectorData, whereas
  // hasBitFrameCollector() just looks in the map.
  return createBitmapData(mappingName) != nullptr;
}

void BitFactory::mappingBitmapData(const std::string& mappingName, rt::Ref<rt::BitmapData> bmd) {
  // For a subclass buffer the map holds a clone, so later drawing into the caller's buffer does
  // not show in the cache. A replaced entry is released but not disposed.
  bitmapdataData[mappingName] = runtimeCopy(std::move(bmd));
}

void BitFactory::mappingFrameCollector(const std::string& mappingName,
                                       rt::Ref<FrameCollector> collector) {
  collectorData[mappingName] = std::move(collector);
}

void BitFactory::removeBitmapDataMapping(const std::string& mappingName) {
  auto it = bitmapdataData.find(mappingName);
  if (it == bitmapdataData.end()) return;
  // Moving the reference out keeps the buffer alive past the erase, and the name is already gone
  // from the map while dispose() runs. Disposal reaches other holders of the buffer too.
  rt::Ref<rt::BitmapData> bmd = std::move(it->second);
  bitmapdataData.erase(it);
  if (bmd) bmd->dispose();
}

void BitFactory::removeFrameCollector(const std::string& mappingName) {
  auto it = collectorData.find(mappingName);
  if (it == collectorData.end()) return;
  rt::Ref<FrameCollector> collector = std::move(it->second);
  collectorData.erase(it);
  if (collector) collector->dispose();
}

}  // namespace vfw::display
