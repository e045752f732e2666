// Plays clips once (or a number of times) and then runs a completion.
//
// A watched object is checked on every enter-frame event it receives (on the stage or not). Its
// pass begins once it shows a frame other than 1 and ends on the first frame event on which it
// shows frame 1 again; when no pass is left the records are forgotten and the completion runs,
// with the argument list when there is one. The frame drivers step bitmap clips before the
// stage's enter-frame listeners, so the check sees the frame stepped in the same runtime frame.
// Watched objects are held by the records until they complete or removeOnce is called.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "rt/core/Fn.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/MovieClip.h"
#include "vfw/display/BitMovieClip.h"
#include "vfw/display/BitMovieClipOncer.h"

namespace common::view {

class Director {
 public:
  using Para = std::optional<std::vector<rt::Value>>;

  // The frame seen once the object has left frame 1 in the current pass.
  static inline std::map<const rt::DisplayObject*, int> preDic;
  // The completion.
  static inline std::map<const rt::DisplayObject*, rt::Fn> mcDic;
  // The completion's arguments, when it takes any.
  static inline std::map<const rt::DisplayObject*, std::vector<rt::Value>> paraDic;
  // Passes left (playOnce only).
  static inline std::map<const rt::DisplayObject*, int> loopDic;

  // Watches a bitmap clip (it plays from construction) until it has come back to frame 1 `loop`
  // times; the default completion disposes it.
  static void playOnce(vfw::display::BitMovieClip& bmc, rt::Fn onComplete = nullptr,
                       Para para = std::nullopt, int loop = 1);
  // Restarts a vector clip at frame 1 and watches one pass; by default it is then removed
  // (removeMovie with the clip as argument).
  static void playOnceMC(rt::MovieClip& mc, rt::Fn onComplete = nullptr, Para para = std::nullopt);
  // Restarts a one-shot clip at frame 1 and watches one pass, after which its reset() hands it back
  // to its pool; a given completion runs after the reset, with its arguments.
  static void playOnceBMCO(vfw::display::BitMovieClipOncer& bmco, rt::Fn onComplete = nullptr,
                           Para para = std::nullopt);
  // Stops watching and forgets every record of the object; no completion runs.
  static void removeOnce(const rt::DisplayObject& dis);

  // Takes m out of its parent; a vector or bitmap clip is also stopped.
  static void removeMovie(rt::DisplayObject* m);
  // Removes the children of m, always the one at index 0, until none is left.
  static void removeMoviesChild(rt::DisplayObjectContainer* m);

 private:
  static void watch(rt::DisplayObject& dis, rt::Fn onComplete, Para para);
  static void check(rt::Event& event);
  // Stops listening and forgets the records; the object itself is released by the caller.
  static void forget(const rt::DisplayObject& dis);

  // The watched objects, held until they complete or are removed.
  static inline std::map<const rt::DisplayObject*, rt::Ref<rt::DisplayObject>> watched;
};

}  // namespace common::view
