/*
 * Spreads drawings over stretches of a clip's timeline and gives frame scripts two small actions,
 * sending an event and jumping to a label. Each pose becomes a separate child with its own span of
 * frames.
 */
#include "ClipArt.h"

#include <algorithm>

#include "rt/core/Class.h"
#include "rt/core/Event.h"
#include "rt/core/Trace.h"
#include "rt/display/Artwork.h"

namespace clipart {

void addMotion(rt::MovieClip& clip, const std::string& name, int first, int last, int poses,
               const PoseDrawing& draw) {
  const int frames = last - first + 1;
  // With more poses than frames some spans would be empty. `last` must not lie before `first`, as
  // std::clamp needs an upper bound of at least 1.
  poses = std::clamp(poses, 1, frames);
  for (int i = 0; i < poses; ++i) {
    // Each span starts right after the one before: frames 79 to 99 in 5 poses give 79-82, 83-86,
    // 87-90, 91-94 and 95-99.
    int from = first + frames * i / poses;
    int to = first + frames * (i + 1) / poses - 1;
    // A lone pose counts as the last one, which also avoids dividing by zero.
    double t = poses == 1 ? 1.0 : double(i) / (poses - 1);
    clip.addTimelineChild(rt::art::shape(name, [&](rt::Graphics& g) { draw(g, t); }), from, to);
  }
}

// Reads the clip's frame count when called, so setTotalFrames() has to come first.
void addBackdrop(rt::MovieClip& clip, uint32_t rgb) {
  clip.addTimelineChild(rt::art::shape("backdrop",
                                       [rgb](rt::Graphics& g) {
                                         g.beginFill(rgb);
                                         g.drawRect(0, 0, 240, 240);
                                         g.endFill();
                                       }),
                        1, clip.totalFrames());
}

void polygon(rt::Graphics& g, std::initializer_list<Point> points) {
  if (points.size() < 3) return;
  g.moveTo(points.begin()->x, points.begin()->y);
  for (auto p = points.begin() + 1; p != points.end(); ++p) g.lineTo(p->x, p->y);
  g.lineTo(points.begin()->x, points.begin()->y);
}

void send(rt::MovieClip& clip, const char* type) {
  clip.dispatchEvent(rt::make<rt::Event>(type));
}

void playFrom(rt::MovieClip& clip, std::string_view label) {
  const auto& labels = clip.currentLabels();
  bool known = std::any_of(labels.begin(), labels.end(),
                           [&](const rt::FrameLabel& l) { return l.name == label; });
  if (known) {
    clip.gotoAndPlay(label);
  } else {
    rt::trace("[" + clip.rtClass().qualifiedName() + "]", "no frame label", label);
    clip.stop();
  }
}

}  // namespace clipart
