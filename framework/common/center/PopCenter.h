// The application's stack of open pop-up panels, in one display container given at start-up. A
// popped panel goes on top; a dimming mask that takes all pointer input lies directly beneath the
// top panel, so only that panel can be used. A panel leaves the stack the moment it starts to close
// ("showout") or when it is disposed, and the mask moves beneath the next panel or goes away.
//
// On a desktop a key pressed while the top panel takes input goes to that panel first
// (BasePopPanel::keyDown): dialogs answer Enter and Escape, closable panels close on Escape.
#pragma once

#include <vector>

#include "common/view/BasePopPanel.h"
#include "rt/core/KeyboardEvent.h"
#include "rt/display/Bitmap.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/Sprite.h"
#include "vfw/utils/core/Singleton.h"

namespace common::center {

class PopCenter : public vfw::utils::core::Singleton {
 public:
  static rt::Ref<PopCenter> getInstance();
  static rt::Ref<PopCenter> getIns() { return getInstance(); }
  // getInstance()->popPanel(panel).
  static void POP(view::BasePopPanel& panel);

  // The alpha of masks made by createMaskWithNormalSet, and the fallback of setMaskAlpha.
  double setMaskAlphaNormal = 0.6;
  // When false, stage resizes leave the mask as it is (StageLocator::autoFull sizes it itself).
  bool resizeMode = true;

  // Records the container and creates the panel mask. With an installed stage it keeps the mask
  // at the stage's size from now on and listens for desktop keys; without one it traces
  // "[PopCenter]启用PopCenter需先启动StageDriver" and does neither.
  void startup(rt::Ref<rt::DisplayObjectContainer> container);
  // Puts the panel on top of the stack and of the container, the mask beneath it, and shows it.
  // A panel already in the stack is refused with an error and nothing changes.
  void popPanel(view::BasePopPanel& panel);
  // Raises the duplicate error of popPanel when the panel is in the stack.
  void refuseStacked(const view::BasePopPanel& panel) const;
  // Closes every panel of the stack: at the next frame pass with their usual fade, or with
  // `immediately` at once by disposal (no events, no fade). The mask goes away at once.
  void closeAll(bool immediately = false);
  // Puts the mask directly beneath the top panel, or takes it away when the stack is empty.
  void resetMask();
  // Takes a panel that is being disposed out of the stack (and out of a pending closeAll) and
  // moves the mask; a panel that is not in the stack changes nothing.
  void dropPanel(view::BasePopPanel& panel);

  // The panel on top of the stack; null when none is open.
  rt::Ref<view::BasePopPanel> topPanel() const;
  // The panels of the stack, bottom first.
  const std::vector<rt::Ref<view::BasePopPanel>>& panels() const { return _panels; }
  // The panel mask; null before startup.
  const rt::Ref<rt::Sprite>& mask() const { return _mask; }

  // A new mask: a container holding a 50 × 50 opaque black image at popMaskAlpha of SysSetting
  // (`alpha` when it is not -1), scaled to the stage's size, taking pointer input. With
  // setAsPanelMask its image becomes the mask image that setMaskAlpha acts on.
  rt::Ref<rt::Sprite> createMask(bool setAsPanelMask = false, double alpha = -1);
  // A further mask with the panel mask's size and position, its image at setMaskAlphaNormal
  // (`alpha` when it is not -1), for panels that dim with a mask of their own.
  rt::Ref<rt::Sprite> createMaskWithNormalSet(double alpha = -1);
  // Sets the mask image's alpha to `val`, or to setMaskAlphaNormal when it is negative.
  void setMaskAlpha(double val = -1);
  // Sets the mask image's alpha back to popMaskAlpha of SysSetting.
  void resetMaskAlpha();
  // The mask image's current alpha.
  double _maskbmAlpha() const;

  // Writes the stack dump to the trace log at once when `delay` is 0 or less, else after `delay`
  // milliseconds.
  void traceInfo(int delay = 1000);

 private:
  void panelShowOutHandler(rt::Event& event);
  void maskResize();
  void keyDownHandler(rt::KeyboardEvent& event);
  // Runs the showOut of the panels closeAll left for the next frame pass.
  void closeDeferred();
  void traceCurInfo();
  void removeMask();

  rt::Ref<rt::DisplayObjectContainer> _container;
  std::vector<rt::Ref<view::BasePopPanel>> _panels;
  rt::Ref<rt::Sprite> _mask;
  rt::Ref<rt::Bitmap> _maskbm;
  // Panels that closeAll asked to close at the next frame pass; popping one again cancels it.
  std::vector<rt::Ref<view::BasePopPanel>> m_closing;
};

}  // namespace common::center
