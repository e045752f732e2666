/*
 * Forwards to YesNoPanel with no onNo callback, an empty no text and showCancel false, leaving
 * callBackFirst at its default of true.
 */
#include "common/view/YesPanel.h"

#include "rt/core/ClassBuilder.h"

namespace common::view {

YesPanel::YesPanel(const std::string& title, const std::string& content, rt::Fn onYes,
                   const std::string& yesText)
    : YesNoPanel(title, content, std::move(onYes), nullptr, yesText, "", false) {}

namespace {
const rt::ClassRegistration registration = rt::describe<YesPanel>().base<YesNoPanel>();
}

}  // namespace common::view
