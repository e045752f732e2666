/*
 * Registers the four parts of the face under their member names during static initialisation. A
 * skin's parts are bound by name, so these strings have to agree with the names used in the skins.
 */
#include "common/view/YesNoPanelUI.h"

#include "rt/core/ClassBuilder.h"

namespace common::view {

namespace {
const rt::ClassRegistration registration = rt::describe<YesNoPanelUI>()
                                               .base<vfw::ui::UIComponent>()
                                               .field("btn_yes", &YesNoPanelUI::btn_yes)
                                               .field("btn_no", &YesNoPanelUI::btn_no)
                                               .field("text_title", &YesNoPanelUI::text_title)
                                               .field("text_content", &YesNoPanelUI::text_content);
}

}  // namespace common::view
