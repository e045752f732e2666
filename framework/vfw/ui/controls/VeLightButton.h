// The game-style button: a VeButton that also brightens while the pointer is over it or presses
// it, through one lighter shared by all light buttons, and has sound settings of its own class.
#pragma once

#include "vfw/ui/controls/TouchLighter.h"
#include "vfw/ui/controls/VeButton.h"

namespace vfw::ui::controls {

class VeLightButton : public VeButton {
 public:
  // Sound names and volume given to light buttons skinned afterwards; they win over VeButton's.
  static inline Sounds classSounds;
  // The lighter every light button is attached to.
  static TouchLighter& btnTouchLight();

  using VeButton::VeButton;
  ~VeLightButton() override;

  void onSkinComplete() override;
};

}  // namespace vfw::ui::controls
