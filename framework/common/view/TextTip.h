// A tip showing a text: a VeTextField on the skin named by SysSetting::baseTextTipUIName, its
// text set as one centred paragraph or unchanged.
#pragma once

#include "common/view/BaseUITip.h"

namespace common::view {

class TextTip : public BaseUITip {
 public:
  explicit TextTip(bool center = true);
  ~TextTip() override;
};

}  // namespace common::view
