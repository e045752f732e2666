// An animated clip: a sprite with numbered frames (from 1), frame labels, frame scripts and
// children that belong to ranges of frames.
//
// Playing. While the clip is on the stage and playing, each frame moves its playhead on by one
// (from the last frame back to the first). Arriving at a frame, by playing or by a jump, shows
// that frame's children and runs its script: a jump runs it at once, a step of playing in the
// frame-script pass of the frame; a jump made by a frame script runs its target's script once the
// running script has returned. A jump to the frame already shown runs nothing. Frame 1's
// script runs when the clip is created (after the constructors, so a subclass registers its
// scripts in its constructor) and whenever the playhead comes back to frame 1.
//
// Children. A timeline child is shown on the frames of its range and removed outside it; the
// shown children keep their order of declaration, below children added by code. Several frames
// may hold different objects of one name (a button's label that each state frame replaces). A
// timeline child that code has moved into another container stays there across frame changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/core/Fn.h"
#include "rt/display/FrameLabel.h"
#include "rt/display/Sprite.h"

namespace rt {

class MovieClip : public Sprite {
 public:
  MovieClip();
  ~MovieClip() override;
  void didConstruct() override;
  MovieClip* asMovieClip() override { return this; }

  // --- Authoring ---------------------------------------------------------------------------
  // Sets the number of frames (at least 1); frames beyond the new count lose their scripts.
  void setTotalFrames(int count);
  // Puts a label on a frame (a later label of the same name replaces the earlier).
  void addFrameLabel(int frame, std::string name);
  // Declares a child shown on frames first..last (the range is clamped to the clip).
  void addTimelineChild(Ref<DisplayObject> child, int firstFrame, int lastFrame);
  // Sets the script run on arrival at the frame (a null function removes it).
  void addFrameScript(int frame, Fn script);

  // --- Playback ----------------------------------------------------------------------------
  int currentFrame() const { return m_frame; }
  int totalFrames() const { return m_totalFrames; }
  // The label on the current frame, if any.
  std::optional<std::string> currentFrameLabel() const;
  // The label on the current frame or the nearest frame before it, if any.
  std::optional<std::string> currentLabel() const;
  // Every label of the clip, in frame order.
  const std::vector<FrameLabel>& currentLabels() const { return m_labels; }
  bool isPlaying() const { return m_playing; }

  void play() { m_playing = true; }
  void stop() { m_playing = false; }
  // Frame numbers are clamped to 1..totalFrames; an unknown label raises ArgumentError.
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  // One frame on (or back) and stop; nothing at the last (first) frame.
  void nextFrame();
  void prevFrame();

  // One step of playing, run by the stage at each frame; the script waits for runPendingScript.
  void advancePlayhead();
  // Runs the script of a frame reached by playing, if it has not run yet.
  void runPendingScript();

 private:
  struct TimelineChild {
    Ref<DisplayObject> object;
    int first;
    int last;
  };
  struct Script {
    int frame;
    Fn fn;
  };
  int frameOf(std::string_view label) const;
  // Shows the frame's children; runs its script at once unless deferred.
  void arrive(int frame, bool deferScript);
  void showFrameChildren();
  void runScript(int frame);

  std::vector<TimelineChild> m_timeline;
  std::vector<FrameLabel> m_labels;
  std::vector<Script> m_scripts;
  int m_totalFrames = 1;
  int m_frame = 1;
  bool m_playing = true;
  bool m_scriptPending = false;
  bool m_entered = false;        // frame 1 has been arrived at
  bool m_runningScript = false;  // a frame script of this clip is running
};

}  // namespace rt
