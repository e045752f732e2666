/*
 * Wraps the skin clip that FF::getMC returns in a VeTextField and passes it to BaseUITip together
 * with the centring flag.
 */
#include "common/view/TextTip.h"

#include "common/utils/SysSetting.h"
#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"
#include "vfw/ui/controls/VeTextField.h"

namespace common::view {

TextTip::TextTip(bool center)
    : BaseUITip(rt::make<vfw::ui::controls::VeTextField>(
          FF::getMC(utils::SysSetting::baseTextTipUIName), center)) {}

TextTip::~TextTip() = default;

namespace {
const rt::ClassRegistration registration = rt::describe<TextTip>().base<BaseUITip>();
}  // namespace

}  // namespace common::view
