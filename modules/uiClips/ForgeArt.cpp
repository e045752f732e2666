/*
 * Draws the parts of the forging scene purely from the arguments given, keeping no state between
 * calls, so a pose can be redrawn in any order. The hammer is two boxes on one axis through a
 * fixed grip, and the hot colours are computed by heat() for callers to pass back in.
 */
#include "ForgeArt.h"

#include <cmath>

#include "ClipArt.h"

namespace forgeart {

using clipart::mix;

namespace {

uint32_t rgb(double r, double g, double b) {
  auto c = [](double v) {
    // Clamping keeps an out-of-range channel from spilling into its neighbour once shifted.
    return static_cast<uint32_t>(std::lround(std::fmin(255, std::fmax(0, v))));
  };
  return c(r) << 16 | c(g) << 8 | c(b);
}

// A rectangle of `w` x `h` whose near edge centre is `length` from (px, py) along `angle`.
void rotatedBox(rt::Graphics& g, double px, double py, double angle, double from, double length,
                double w) {
  // (cx, cy) is the unit axis and (nx, ny) half the width across it; `from` and `length` are
  // measured along the axis from (px, py).
  const double cx = std::cos(angle), cy = std::sin(angle);
  const double nx = -cy * w / 2, ny = cx * w / 2;
  const double ax = px + cx * from, ay = py + cy * from;
  const double bx = px + cx * (from + length), by = py + cy * (from + length);
  clipart::polygon(
      g, {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}});
}

constexpr double GRIP_X = 40, GRIP_Y = 150;

}  // namespace

void drawAnvil(rt::Graphics& g) {
  g.beginFill(0x4A4F57);
  clipart::polygon(
      g, {{70, 160}, {200, 160}, {220, 172}, {180, 178}, {170, 210}, {100, 210}, {90, 178}});
  g.beginFill(0x363A41);
  g.drawRect(80, 210, 110, 14);
  g.endFill();
}

void drawHammer(rt::Graphics& g, double angle, uint32_t glow) {
  g.beginFill(glow);  // the metal on the anvil, hot
  g.drawRoundRect(110, 150, 70, 10, 6);
  g.beginFill(0x8B5A2B);
  rotatedBox(g, GRIP_X, GRIP_Y, angle, 0, 100, 10);
  g.beginFill(0x9AA3AD);
  // The head covers 92 to 126 from the grip and overlaps the handle, which ends at 100. At angle 0
  // its centre is at x = 40 + 109 = 149, over the hot metal.
  rotatedBox(g, GRIP_X, GRIP_Y, angle, 92, 34, 30);
  g.endFill();
}

void drawSparks(rt::Graphics& g, double strength) {
  for (int i = 0; i < 9; ++i) {
    // The half steps keep all nine sparks above the horizontal; i = 4 flies straight up.
    double a = -3.14159 * (i + 0.5) / 9;
    double r = 20 + 40 * strength;
    g.beginFill(i % 2 ? 0xFFD34D : 0xFF8A1F, strength);
    g.drawCircle(145 + std::cos(a) * r, 152 + std::sin(a) * r, 3 + 3 * strength);
  }
  g.endFill();
}

void drawBlade(rt::Graphics& g, uint32_t color, double shine) {
  g.beginFill(color);
  clipart::polygon(g, {{60, 150}, {200, 146}, {220, 154}, {60, 160}});
  g.beginFill(0x6B4A2A);
  g.drawRect(36, 148, 26, 14);
  if (shine >= 0) {
    g.beginFill(0xFFFFFF, 0.8);
    g.drawEllipse(mix(66, 196, shine), 147, 14, 10);
  }
  g.endFill();
}

void drawSteam(rt::Graphics& g, double t) {
  for (int i = 0; i < 4; ++i) {
    g.beginFill(0xDCE6EE, 0.6 * (1 - t) + 0.1);
    g.drawCircle(90 + 30 * i, 130 - 60 * t - 8 * (i % 2), 10 + 14 * t);
  }
  g.endFill();
}

uint32_t heat(double t) {
  // The powers make green and blue lag behind red: t = 0.5 gives 202.5, 87.5 and 36.25 before
  // rounding.
  return rgb(mix(150, 255, t), mix(40, 230, t * t), mix(20, 150, t * t * t));
}

}  // namespace forgeart
