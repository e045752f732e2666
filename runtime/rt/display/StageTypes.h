// The stage's scale modes, alignments and display states.
#pragma once

#include <cstdint>

namespace rt {

// How the authored area is fitted into the viewport.
enum class StageScaleMode {
  NoScale,   // one stage unit per pixel; the stage takes the viewport's size
  ShowAll,   // uniform scale showing the whole authored area (bars on two sides)
  ExactFit,  // non-uniform scale filling the viewport exactly
  NoBorder,  // uniform scale covering the viewport (the authored area is cropped)
};

// Where the stage sits in the viewport when their sizes differ: flags that combine.
enum class StageAlign : uint8_t {
  Center = 0,
  Top = 1,
  Bottom = 2,
  Left = 4,
  Right = 8,
  TopLeft = Top | Left,
  TopRight = Top | Right,
  BottomLeft = Bottom | Left,
  BottomRight = Bottom | Right,
};
constexpr bool hasAlign(StageAlign set, StageAlign flag) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

enum class StageDisplayState { Normal, FullScreen, FullScreenInteractive };

}  // namespace rt
