/*
 * Steps a bitmap through a FrameCollector in time with EnterFrameDriver. play() registers
 * enterFrameHandler(), which gathers frame gaps in cacheTime and calls nextFrame(); that and the
 * goto methods end in gotoFrame(), where the index is clamped, the frame is put on the bitmap and
 * the stop frame is noticed. Public frame numbers start at 1, curIndex at 0.
 */
#include "vfw/display/BitMovieClip.h"

#include <algorithm>
#include <cmath>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "vfw/driver/EnterFrameDriver.h"
#include "vfw/event/VeEvent.h"

namespace vfw::display {

using driver::EnterFrameDriver;

BitMovieClip::BitMovieClip(rt::Ref<struct_::FrameCollector> collector, unsigned fps)
    : bitFrameCollector(std::move(collector)), _fps(fps) {
  // At least one frame keeps maxIndex at 0 or above, which the clamp in gotoFrame() and the
  // division in process() rely on.
  if (!bitFrameCollector || bitFrameCollector->length() == 0)
    throw rt::ArgumentError("BitMovieClip needs a collection with frames");
  maxIndex = bitFrameCollector->length() - 1;
}

// The overridable steps of construction run once the object is complete, so that a subclass's
// versions are the ones called.
void BitMovieClip::didConstruct() {
  BitSprite::didConstruct();
  init();
  if (maxIndex > 0)
    addEventListener(rt::Event::REMOVED_FROM_STAGE,
                     rt::Fn(this, &BitMovieClip::onRemovedFromStage));
  play();
  gotoFrame(0);
  // Derives frameTime from the rate that the constructor merely stored.
  setFps(_fps);
}

void BitMovieClip::init() {
  setX(0);
  setY(0);
  setAlpha(1);
  setRotation(0);
  setVisible(true);
  setScale(1);
  curIndex = 0;
}

void BitMovieClip::play() {
  if (maxIndex < 1 || !bitFrameCollector) return;
  EnterFrameDriver::getIns()->regist(stepCallback());
  _isPlaying = true;
}

void BitMovieClip::stop() {
  if (maxIndex < 1 || !bitFrameCollector) return;
  // The callback is built anew for each call, so removal depends on the driver matching it by
  // object and method.
  EnterFrameDriver::getIns()->remove(stepCallback());
  _isPlaying = false;
}

void BitMovieClip::onRemovedFromStage(rt::Event&) {
  // Stepping stops, but the clip still counts as playing; play() resumes it.
  EnterFrameDriver::getIns()->remove(stepCallback());
}

void BitMovieClip::nextFrame() {
  gotoFrame(curIndex < maxIndex ? curIndex + 1 : 0);
}

void BitMovieClip::gotoAndStop(int frame) {
  gotoFrame(frame - 1);
  stop();
}

void BitMovieClip::gotoAndPlay(int frame) {
  // If this is the stop frame, gotoFrame() stops the clip and dispatches STOP first, and play()
  // then starts it again.
  gotoFrame(frame - 1);
  play();
}

void BitMovieClip::gotoFrameFlag(int frame) {
  gotoFrame(frame - 1);
}

void BitMovieClip::removeFromStage() {
  BitSprite::removeFromStage();
  stop();
}

std::optional<std::string> BitMovieClip::currentFrameLabel() const {
  const struct_::IFrame* frame = bitFrameCollector ? bitFrameCollector->get(curIndex) : nullptr;
  return frame ? frame->label() : std::nullopt;
}

void BitMovieClip::setSmoothing(bool v) {
  _smoothing = v;
  if (bitmap) bitmap->setSmoothing(v);
}

void BitMovieClip::setProcess(double v) {
  // With 10 frames, 0.5 gives floor(4.5 + 0.5) + 1, frame 6; process() then reads 0.6, so the two
  // are not inverses.
  const double frame = std::floor((totalFrames() - 1) * v + 0.5) + 1;
  // Out-of-range numbers are clamped by gotoFrame; this only keeps the conversion defined.
  gotoFrameFlag(std::isfinite(frame) ? static_cast<int>(std::clamp(frame, 0.0, 1e9)) : 1);
}

double BitMovieClip::process() const {
  return static_cast<double>(currentFrame()) / totalFrames();
}

void BitMovieClip::setFps(unsigned v) {
  _fps = v;
  // Whole milliseconds: 30 fps gives 33, and a rate above 1000 gives 0, which enterFrameHandler()
  // takes as a step in every frame.
  frameTime = v ? 1000 / v : 0;
}

void BitMovieClip::enterFrameHandler() {
  if (_fps == 0 || frameTime == 0) {
    nextFrame();
    return;
  }
  const uint32_t gap = EnterFrameDriver::frameSpaceTime;
  // A gap above 2^31 is a clock that stepped back: it adds nothing.
  if (static_cast<int32_t>(gap) > 0) cacheTime += gap;
  if (cacheTime <= frameTime) return;
  // The remainder carries over and whole missed steps are dropped: at 33 ms, 100 gathered gives
  // one step and leaves 1. The zero check at the top keeps this division defined.
  cacheTime %= frameTime;
  nextFrame();
}

// The step's path: the empty slot and the stop frame are handled out of line, so that showing a
// frame saves no registers for them.
void BitMovieClip::gotoFrame(int index) {
  // dispose() drops the collection along with the bitmap, so a late call returns here before it
  // touches the bitmap.
  if (!bitFrameCollector) return;
  curIndex = std::clamp(index, 0, maxIndex);
  if (const struct_::IFrame* frame = bitFrameCollector->get(curIndex))
    frame->showOn(*bitmap, _smoothing);
  else
    showEmptySlot();
  if (curIndex + 1 == stopFrame) [[unlikely]]
    arriveAtStopFrame();
}

void BitMovieClip::showEmptySlot() {
  bitmap->setBitmapData(nullptr);
  bitmap->setSmoothing(_smoothing);
}

void BitMovieClip::arriveAtStopFrame() {
  // Stopping comes before the event, so a listener that calls play() is not undone.
  stop();
  dispatchEvent(rt::make<event::VeEvent>(event::VeEvent::STOP));
}

void BitMovieClip::dispose() {
  // The driver's registration may hold the last reference, and stop() gives it up.
  rt::Ref<BitMovieClip> self = rt::ref(this);
  // Has to precede dropping the collection: without one stop() returns early and the step would
  // stay registered.
  stop();
  bitFrameCollector = nullptr;
  if (bitmap) {
    // The bitmap may have been moved to another parent, which then keeps it.
    if (bitmap->parent() == this) removeChild(*bitmap);
    bitmap = nullptr;
  }
  BitSprite::dispose();
}

void BitMovieClip::openRotationCacheMode(const std::string& cacheName, int num) {
  if (maxIndex > 0) {
    rt::trace("不能在多帧的BitMovieClip中使用该方法");
    return;
  }
  BitSprite::openRotationCacheMode(cacheName, num);
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<BitMovieClip>()
        .base<BitSprite>()
        .field("stopFrame", &BitMovieClip::stopFrame)
        .property("currentFrame", &BitMovieClip::currentFrame, nullptr)
        .property("totalFrames", &BitMovieClip::totalFrames, nullptr)
        .property("isPlaying", &BitMovieClip::isPlaying, nullptr);
}  // namespace

}  // namespace vfw::display
