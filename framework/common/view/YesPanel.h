// The plain one-button dialog: a YesNoPanel over the yes-only skin, whose callback runs before it
// closes.
#pragma once

#include "common/view/YesNoPanel.h"

namespace common::view {

class YesPanel : public YesNoPanel {
 public:
  explicit YesPanel(const std::string& title = "", const std::string& content = "",
                    rt::Fn onYes = nullptr, const std::string& yesText = "确定");
};

}  // namespace common::view
