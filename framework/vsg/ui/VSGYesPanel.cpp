/*
 * Supplies the one-button variant of the question dialog under its own class, so its shared
 * instance is separate from the two-button one.
 */
#include "vsg/ui/VSGYesPanel.h"

#include "rt/core/ClassBuilder.h"
#include "vfw/utils/core/Singleton.h"

namespace vsg::ui {

rt::Ref<VSGYesPanel> VSGYesPanel::getInstance() {
  return vfw::utils::core::Singleton::getInstanceOrCreate<VSGYesPanel>();
}

// The final false is showCancel; callBackFirst keeps its default of true.
VSGYesPanel::VSGYesPanel(const std::string& title, const std::string& content, rt::Fn onYes,
                         rt::Fn onNo, const std::string& yesText, const std::string& noText)
    : VSGYesNoPanel(title, content, std::move(onYes), std::move(onNo), yesText, noText, false) {}

namespace {
const rt::ClassRegistration registration = rt::describe<VSGYesPanel>().base<VSGYesNoPanel>();
}

}  // namespace vsg::ui
