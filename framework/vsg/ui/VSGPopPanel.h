// A fading pop-up panel kept for reuse: one instance per class lives in the instance registry.
// In buffer mode its disposal only takes it off the screen (and out of the pop-up stack) and
// resets it; the panel, its face and its listeners stay for the next time it is popped.
// showOutAndRemove ends it for good, so that the next request builds a new one. It stays where it
// was first placed: stage resizes do not move it.
#pragma once

#include <string>

#include "common/view/AlphaPopPanel.h"
#include "vfw/interfaces/IReset.h"

namespace vsg::ui {

class VSGPopPanel : public common::view::AlphaPopPanel, public vfw::interfaces::IReset {
 public:
  explicit VSGPopPanel(double showTime = -1, double hideTime = -1);

  // Not used by the framework.
  std::string vid;
  // While true, disposal keeps the panel for reuse.
  bool buffMode = true;
  // The panel that opened this one, if any.
  rt::Weak<VSGPopPanel> openPanel;

  // init(), then the fade-in.
  void showIn() override;
  // Records the panel that opens this one (when given), then popIn().
  virtual void popInWith(rt::Ref<VSGPopPanel> openPanel = nullptr);
  // Pops the panel through the pop-up stack.
  virtual void popIn();
  // Hooks: reset() runs at every disposal in buffer mode, init() at every show-in.
  void reset() override {}
  virtual void init() {}
  // Leaves buffer mode and the registry, then closes; the end of the fade disposes it for good.
  virtual void showOutAndRemove();
  // Removes the panel's class from the instance registry while the registry holds this panel.
  virtual void removeIns();
  // In buffer mode: off the screen and out of the stack, then reset(). Otherwise removeIns(), the
  // opener forgotten, then the fading panel's disposal.
  void dispose() override;

 protected:
  // Shared panels keep their first position.
  void stageResizeAndKeepInCenter() override {}
};

}  // namespace vsg::ui
