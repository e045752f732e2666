#include "vse/file/PickerPanel.h"

#include <memory>

#include "common/center/PopCenter.h"
#include "rt/core/ClassBuilder.h"
#include "vfw/utils/core/Singleton.h"

namespace vse::file {

using common::center::PopCenter;

PickerPanel::PickerPanel(rt::Ref<rt::Sprite> picker) {
  picker->setX(-picker->width() / 2);
  picker->setY(-picker->height() / 2);
  addChild(std::move(picker));
}

bool PickerPanel::canPop() {
  return vfw::utils::core::Singleton::hasIns<PopCenter>() && PopCenter::getInstance()->mask();
}

rt::InAppPicker::Presenter PickerPanel::presenter() {
  // The picker shows one panel at a time; the popped panel of the one shown.
  auto shown = std::make_shared<rt::Weak<PickerPanel>>();
  return {
      [shown](rt::Sprite& picker) {
        auto panel = rt::make<PickerPanel>(rt::ref(&picker));
        PopCenter::POP(*panel);
        *shown = panel;
      },
      [shown](rt::Sprite&) {
        rt::Ref<PickerPanel> panel = std::exchange(*shown, nullptr).lock();
        if (panel && panel->showing) panel->showOut();
      },
  };
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<PickerPanel>().base<common::view::AlphaPopPanel>().noFactory();
}

}  // namespace vse::file
