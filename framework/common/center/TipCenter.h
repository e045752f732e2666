// Text tips through two shared TextTip objects (centred and uncentred text), registered with the
// tip driver, and the tips' stretchable background.
#pragma once

#include <string>

#include "common/view/TextTip.h"
#include "rt/display/DisplayObject.h"
#include "vfw/ui/controls/Ve9Grid.h"
#include "vfw/utils/core/Singleton.h"

namespace common::center {

class TipCenter : public vfw::utils::core::Singleton {
 public:
  static rt::Ref<TipCenter> getInstance();
  // The shared text tips, created on first use (held by the single instance).
  static const rt::Ref<view::TextTip>& textTip();
  static const rt::Ref<view::TextTip>& textTipLeft();

  // A centred text tip for the target, with the driver's other defaults.
  static void registTextTip(rt::DisplayObject& target, const std::string& text,
                            int32_t direction = 0);
  // An uncentred text tip for the target, with all the driver's defaults.
  static void registTextTipLeft(rt::DisplayObject& target, const std::string& text);
  static void remove(rt::DisplayObject& dis);
  static void hide(rt::DisplayObject& dis);

  // A nine-grid of the skin named by SysSetting::base9GridName, moved up and left so that its
  // centre starts just above and left of the tip's origin and its borders lie outside.
  rt::Ref<vfw::ui::controls::Ve9Grid> createBackground();

 private:
  rt::Ref<view::TextTip> _textTip;
  rt::Ref<view::TextTip> _textTipLeft;
};

}  // namespace common::center
