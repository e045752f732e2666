// Authoring helpers shared by the timeline clips of this module: drawings laid on stretches of
// frames, events sent by a clip, and jumps to labels that a script makes.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "rt/display/MovieClip.h"
#include "rt/gfx/Graphics.h"

namespace clipart {

// Draws one pose of a motion; `t` runs from 0 at its first pose to 1 at its last.
using PoseDrawing = std::function<void(rt::Graphics&, double t)>;

// Lays `poses` drawings over frames first..last, each covering an equal share of the stretch,
// named `name` so that code and tests can find the shown pose.
void addMotion(rt::MovieClip& clip, const std::string& name, int first, int last, int poses,
               const PoseDrawing& draw);

// A backdrop of `rgb` over the clip's 240 x 240 box on every frame.
void addBackdrop(rt::MovieClip& clip, uint32_t rgb);

// A closed outline through the points, in the current fill.
struct Point {
  double x, y;
};
void polygon(rt::Graphics& g, std::initializer_list<Point> points);

// Sends a plain event of `type` from the clip: not bubbling, without data.
void send(rt::MovieClip& clip, const char* type);

// gotoAndPlay of the label; a label the artwork lacks stops the clip where it is, with a trace
// line, instead of failing inside the frame script.
void playFrom(rt::MovieClip& clip, std::string_view label);

// Linear interpolation from a to b.
inline double mix(double a, double b, double t) {
  return a + (b - a) * t;
}

}  // namespace clipart
