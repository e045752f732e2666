// The sample main module's root: when it reaches the stage it starts the framework in the order
// the framework needs (stage driver, application layers, pop-up stack, tips, placement against the
// visible area, device lifecycle, sound centre), points the resource hooks at the newest copy of
// each content file (the downloaded one before the package's), loads the resource list and then
// builds the town scene and starts its music, announcing "KELMain running". Buttons click.
#pragma once

#include "ResourceQueue.h"
#include "TownScene.h"
#include "rt/core/Event.h"
#include "rt/display/Sprite.h"

class KELMain : public rt::Sprite {
 public:
  // The stage's design size.
  static constexpr double BUILD_WIDTH = 720;
  static constexpr double BUILD_HEIGHT = 1280;
  // The shop's notice picture, below the update server's address.
  static constexpr const char* POSTER_FILE = "data/gc.jpg";
  // The background music: the sound resource of the package's tune.
  static constexpr const char* MUSIC = "tune";

  KELMain();

  // The town once the resources are loaded; null before.
  const rt::Ref<kelmain::TownScene>& town() const { return m_town; }

 private:
  void onAddedToStage(rt::Event& event);
  void onResourcesLoaded();

  bool m_started = false;
  rt::Ref<kelmain::ResourceQueue> m_queue;
  rt::Ref<kelmain::TownScene> m_town;
};
