// The shared one-button dialog: a VSGYesNoPanel built without a no button, with an instance of
// its own in the registry.
#pragma once

#include "vsg/ui/VSGYesNoPanel.h"

namespace vsg::ui {

class VSGYesPanel : public VSGYesNoPanel {
 public:
  // The shared instance of this class, built with the defaults on first call.
  static rt::Ref<VSGYesPanel> getInstance();

  explicit VSGYesPanel(const std::string& title = "", const std::string& content = "",
                       rt::Fn onYes = nullptr, rt::Fn onNo = nullptr,
                       const std::string& yesText = "确定", const std::string& noText = "取消");
};

}  // namespace vsg::ui
