// The application's root display container, divided into eight fixed layers from background to
// pointer overlay. The pop-up stack, tips and screen messages put their objects into these layers;
// the tip and pointer layers take no pointer input, neither themselves nor their children.
#pragma once

#include <cstdint>
#include <vector>

#include "rt/display/Sprite.h"

namespace common::system {

class AppLayer : public rt::Sprite {
 public:
  // The application's one AppLayer, created on first use.
  static const rt::Ref<AppLayer>& app();

  // Switches pointer input off (on) for the application layer and everything in it.
  static void block();
  static void unblock();

  // Makes all eight layers invisible / visible.
  void hideAll();
  void showAll();
  // Adds below all layers an opaque image of the 24-bit colour, the stage's size plus outLine.
  void addColorBg(uint32_t color, double outLine = 0);

  AppLayer();

  // The layers, bottom to top.
  rt::Ref<rt::Sprite> LAYER_BG;
  rt::Ref<rt::Sprite> LAYER_MAIN;
  rt::Ref<rt::Sprite> LAYER_MENU;
  rt::Ref<rt::Sprite> LAYER_PANEL;
  rt::Ref<rt::Sprite> LAYER_FRONT;
  rt::Ref<rt::Sprite> LAYER_AD;
  rt::Ref<rt::Sprite> LAYER_TIP;
  rt::Ref<rt::Sprite> LAYER_MOUSE;

 private:
  // Every layer, bottom to top.
  std::vector<rt::Sprite*> layers() const;
};

}  // namespace common::system
