// The sample main module's root: a landscape under a card that says the game has started, shows
// the installed content version and the line of the content file "data/welcome.txt" (the
// downloaded copy before the package's), so that an update of that file shows on screen. The
// package's tune plays as background music, and a click anywhere on the scene clicks.
#pragma once

#include "rt/core/Event.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"

class KELMain : public rt::Sprite {
 public:
  // The content file whose first lines the card shows.
  static constexpr const char* WELCOME_FILE = "data/welcome.txt";
  // The package's sounds, found by their paths.
  static constexpr const char* MUSIC = "sound/tune.mp3";
  static constexpr const char* CLICK_SOUND = "sound/click.mp3";

  // Builds the scene; the version and welcome texts are filled in when it reaches the stage.
  KELMain();

 private:
  // Reads the installed version and the welcome file again, and announces that the game runs.
  void onAddedToStage(rt::Event& event);
  void onClick(rt::Event& event);

  rt::Ref<rt::TextField> m_version;
  rt::Ref<rt::TextField> m_welcome;
};
