// The skin of questions with a yes and a no button ("skin.YesNoPanelUI"): the dialog card with the
// yes button "btn_yes" ("确定") and the no button "btn_no" ("取消") side by side under the texts,
// each with its hidden light twin ("lbtn_yes", "lbtn_no") for the shared dialogs.
#pragma once

#include "rt/display/MovieClip.h"

namespace skin {

class YesNoPanelUI : public rt::MovieClip {
 public:
  YesNoPanelUI();
};

}  // namespace skin
