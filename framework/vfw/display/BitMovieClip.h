// Plays a frame collection at its own frame rate: each step swaps the bitmap's pixels and position,
// nothing is drawn. Stepping is a callback of the frame driver, registered while the clip plays
// (the registration keeps the clip alive until it stops or is disposed).
//
// Rate. At fps 0 the clip steps every runtime frame. Otherwise the frame gaps are gathered and the
// clip steps once, at most, in each runtime frame in which more than 1000 / fps ms have gathered;
// a rate above 1000 steps every frame, and a clock that steps back adds nothing.
//
// Stop frame. Arriving at the 1-based `stopFrame` (0: none) stops the clip and dispatches "vestop".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rt/core/Event.h"
#include "vfw/display/BitSprite.h"

namespace vfw::display {

class BitMovieClip : public BitSprite {
 public:
  // A clip over the collection (which must have frames); it starts playing at frame 1.
  explicit BitMovieClip(rt::Ref<struct_::FrameCollector> collector, unsigned fps = 0);
  void didConstruct() override;

  // Position (0, 0), opacity 1, rotation 0, visible, scale 1, frame index 0; nothing is redrawn.
  virtual void init();
  // Clips of more than one frame only.
  virtual void play();
  virtual void stop();
  // The next frame, from the last back to the first.
  virtual void nextFrame();
  // Frame numbers from 1; numbers outside 1..totalFrames show the first or the last frame.
  virtual void gotoAndStop(int frame);
  virtual void gotoAndPlay(int frame);
  // Shows the frame without changing playing or stopped.
  virtual void gotoFrameFlag(int frame);
  // Leaves the parent, then stops.
  void removeFromStage() override;

  virtual int currentFrame() const { return curIndex + 1; }
  virtual int totalFrames() const { return maxIndex + 1; }
  virtual std::optional<std::string> currentFrameLabel() const;
  virtual bool smoothing() const { return _smoothing; }
  virtual void setSmoothing(bool v);
  virtual bool isPlaying() const { return _isPlaying; }
  // Shows frame round((totalFrames - 1) * v) + 1, halves rounding up; reads currentFrame /
  // totalFrames.
  virtual void setProcess(double v);
  virtual double process() const;
  virtual unsigned fps() const { return _fps; }
  virtual void setFps(unsigned v);

  // Stops and lets go of the frames (which stay cached) and of the bitmap, then disposes as a
  // sprite.
  void dispose() override;
  // Only for one-frame clips; a clip of several frames writes a trace line and does nothing.
  void openRotationCacheMode(const std::string& cacheName, int num = 18) override;

  rt::Ref<struct_::FrameCollector> bitFrameCollector;
  int stopFrame = 0;

 protected:
  // One step of playing, run by the frame driver.
  virtual void enterFrameHandler();
  // Shows the frame at the 0-based index (clamped).
  virtual void gotoFrame(int index);

  int curIndex = 0;
  int maxIndex = 0;
  bool _isPlaying = false;
  unsigned _fps = 0;
  unsigned frameTime = 0;
  bool _smoothing = true;
  uint32_t cacheTime = 0;

 private:
  void onRemovedFromStage(rt::Event& event);
  [[gnu::noinline]] void showEmptySlot();
  [[gnu::noinline]] void arriveAtStopFrame();
  rt::Fn stepCallback() { return rt::Fn(this, &BitMovieClip::enterFrameHandler); }
};

}  // namespace vfw::display
