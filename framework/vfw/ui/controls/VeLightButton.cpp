#include "vfw/ui/controls/VeLightButton.h"

#include "rt/core/ClassBuilder.h"

namespace vfw::ui::controls {

TouchLighter& VeLightButton::btnTouchLight() {
  static const rt::Ref<TouchLighter> lighter = rt::make<TouchLighter>(0.08, 0.14);
  return *lighter;
}

VeLightButton::~VeLightButton() = default;

void VeLightButton::onSkinComplete() {
  VeButton::onSkinComplete();
  btnTouchLight().setDisplay(*this);
  adoptSounds(classSounds);
}

namespace {
const rt::ClassRegistration registration = rt::describe<VeLightButton>().base<VeButton>();
}  // namespace

}  // namespace vfw::ui::controls
