#include "Backdrop.h"

#include <cmath>
#include <random>

namespace backdrop {

namespace {

struct Rgb {
  double r, g, b;
};

Rgb rgb(unsigned hex) {
  return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

void addStop(cairo_pattern_t* p, double offset, unsigned hex, double alpha = 1) {
  Rgb c = rgb(hex);
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void fillWith(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Dusk: deep indigo at the top through violet and rose to amber at the horizon.
void sky(cairo_t* cr, double w, double h) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  addStop(p, 0.00, 0x10183D);
  addStop(p, 0.30, 0x2F3781);
  addStop(p, 0.50, 0x7A4D94);
  addStop(p, 0.64, 0xD57A8A);
  addStop(p, 0.74, 0xF6B66E);
  addStop(p, 1.00, 0xF9D7A0);
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, p);
}

// Stars thinning out towards the horizon, from a fixed seed.
void stars(cairo_t* cr, double w, double h) {
  std::mt19937 random(20240601);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 220; ++i) {
    double x = unit(random) * w;
    double depth = unit(random);
    double y = depth * depth * h * 0.5;
    double radius = 0.6 + unit(random) * 1.6;
    cairo_set_source_rgba(cr, 1, 1, 0.95, (1 - depth) * (0.35 + 0.6 * unit(random)));
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// The setting sun's glow on the horizon.
void glow(cairo_t* cr, double w, double h) {
  const double cx = w * 0.5, cy = h * 0.66, radius = w * 0.6;
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  addStop(p, 0.0, 0xFFF4D6, 0.95);
  addStop(p, 0.12, 0xFFE2A8, 0.7);
  addStop(p, 0.45, 0xF8A878, 0.25);
  addStop(p, 1.0, 0xF8A878, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  fillWith(cr, p);
}

struct Ridge {
  double base;       // mean height of the crest, as a fraction of the picture's height
  double amplitude;  // how far the crest rises and falls, in pixels
  double phase;
  unsigned top, bottom;  // colours at the crest and at the picture's bottom
};

// A mountain ridge: a crest made of a few sine waves, filled down to the bottom edge.
void ridge(cairo_t* cr, double w, double h, const Ridge& r) {
  const double base = r.base * h;
  cairo_move_to(cr, 0, h);
  for (double x = 0; x <= w; x += 4) {
    double t = x / w * 2 * M_PI;
    double crest = std::sin(t * 1.3 + r.phase) * 0.55 + std::sin(t * 3.1 + r.phase * 2.3) * 0.3 +
                   std::sin(t * 7.7 + r.phase * 0.7) * 0.15;
    cairo_line_to(cr, x, base - crest * r.amplitude);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, base - r.amplitude, 0, h);
  addStop(p, 0, r.top);
  addStop(p, 1, r.bottom);
  fillWith(cr, p);
}

}  // namespace

void paint(cairo_t* cr, int width, int height) {
  const double w = width, h = height;
  sky(cr, w, h);
  stars(cr, w, h);
  glow(cr, w, h);
  ridge(cr, w, h, {0.68, 70, 0.4, 0x8E6A9E, 0x6A4F86});
  ridge(cr, w, h, {0.75, 60, 2.1, 0x5E4A82, 0x3C3266});
  ridge(cr, w, h, {0.83, 50, 4.0, 0x3A2F62, 0x241E46});
  ridge(cr, w, h, {0.92, 36, 5.3, 0x221C40, 0x130F28});
}

}  // namespace backdrop
