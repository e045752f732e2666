#include "Tones.h"

#include <cmath>
#include <numbers>

namespace kel::tones {

namespace {

constexpr double TAU = 2 * std::numbers::pi;

// Adds a note of `hz` to frames [start, start + length) of `out`, with a short attack and a
// release that reaches silence at the end of the note.
void addNote(Samples& out, size_t start, size_t length, double hz, double level, double pan) {
  const size_t attack = RATE / 100;  // 10 ms
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double rise = i < attack ? static_cast<double>(i) / attack : 1.0;
    const double fall = 1.0 - static_cast<double>(i) / length;
    const double envelope = rise * fall * fall;
    const double wave = std::sin(TAU * hz * t) + 0.3 * std::sin(TAU * 2 * hz * t);
    const double v = level * envelope * wave;
    out.frames[2 * (start + i)] += static_cast<float>(v * (1 - pan) / 2 * 2 / 1.3);
    out.frames[2 * (start + i) + 1] += static_cast<float>(v * (1 + pan) / 2 * 2 / 1.3);
  }
}

double noteHz(int semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

}  // namespace

Samples click() {
  Samples s;
  const size_t length = RATE * 40 / 1000;
  s.frames.assign(length * 2, 0.0f);
  for (size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / RATE;
    const double envelope = std::min(1.0, t * 2000) * std::exp(-t * 120);
    const double v = 0.7 * envelope * std::sin(TAU * 2200 * t);
    s.frames[2 * i] = s.frames[2 * i + 1] = static_cast<float>(v);
  }
  return s;
}

Samples tune() {
  // Semitones from A4 on a major pentatonic scale of C.
  static const int melody[16] = {3, 5, 7, 10, 12, 10, 7, 5, 3, 7, 10, 15, 12, 10, 7, 5};
  static const int bass[4] = {-21, -16, -19, -14};
  const size_t note = RATE / 4;
  Samples s;
  s.frames.assign(note * 16 * 2, 0.0f);
  for (size_t n = 0; n < 16; ++n) addNote(s, n * note, note, noteHz(melody[n]), 0.35, -0.3);
  for (size_t b = 0; b < 4; ++b) addNote(s, b * note * 4, note * 4, noteHz(bass[b]), 0.3, 0.3);
  return s;
}

}  // namespace kel::tones
