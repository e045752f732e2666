// A panel that keeps itself centred on the stage: it registers its centring as a stage resize
// callback when it is built (which also runs it once, while the panel is still empty, putting its
// origin at the stage centre) and removes it when disposed. Pop-up panels of the stack
// (common::center::PopCenter) are BasePopPanels.
#pragma once

#include <cstdint>

#include "common/view/BasePanel.h"
#include "rt/core/Fn.h"

namespace common::view {

class BasePopPanel : public BasePanel {
 public:
  // Needs an installed stage (an error from StageDriver otherwise).
  BasePopPanel();

  // Escape closes the panel while it is on top of the stack and takes input.
  bool closable = false;

  // A key pressed on a desktop while this panel is on top of the stack and takes input; true when
  // the panel used it. Escape closes a closable panel.
  virtual bool keyDown(uint32_t keyCode);

  // When on the stage, clears the stage's keyboard focus; stops the centring, leaves the pop-up
  // stack if it is still in it, then the display base's disposal.
  void dispose() override;

 protected:
  // Centres the panel's bounds of the moment on the stage (an empty panel's origin goes to the
  // stage centre). Subclasses may replace it.
  virtual void stageResizeAndKeepInCenter();

 private:
  rt::Fn m_resizeCallback;
};

}  // namespace common::view
