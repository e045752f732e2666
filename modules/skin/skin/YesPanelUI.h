// The skin of confirmations ("skin.YesPanelUI"): the dialog card with the yes button "btn_yes"
// ("确定") alone, centred under the texts, with its hidden light twin "lbtn_yes" for the shared
// dialogs.
#pragma once

#include "rt/display/MovieClip.h"

namespace skin {

class YesPanelUI : public rt::MovieClip {
 public:
  YesPanelUI();
};

}  // namespace skin
