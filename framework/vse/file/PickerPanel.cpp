/*
 * Wraps the runtime's picker panel in a pop-up and keeps the closing of both in step. Closing can
 * start from either side, and m_cancel records whether the request is still open: whichever side
 * comes first empties it, so the other finds nothing left to answer.
 */
#include "vse/file/PickerPanel.h"

#include <memory>
#include <utility>

#include "common/center/PopCenter.h"
#include "rt/core/ClassBuilder.h"
#include "vfw/utils/core/Singleton.h"

namespace vse::file {

using common::center::PopCenter;

PickerPanel::PickerPanel(rt::Ref<rt::Sprite> picker, std::function<void()> cancel)
    : m_cancel(std::move(cancel)) {
  // A picker 400 wide is placed at x = -200, which puts its middle on the origin.
  picker->setX(-picker->width() / 2);
  picker->setY(-picker->height() / 2);
  addChild(std::move(picker));
}

void PickerPanel::dispose() {
  // Keeps the panel alive until the cancel at the end has run.
  rt::Ref<PickerPanel> self = rt::ref(this);
  // Taken first: the picker's close, which the cancel brings about, finds the panel going.
  std::function<void()> cancel = std::exchange(m_cancel, nullptr);
  AlphaPopPanel::dispose();
  if (cancel) cancel();
}

void PickerPanel::pickerClosed() {
  if (!std::exchange(m_cancel, nullptr)) return;
  if (showing) showOut();
}

bool PickerPanel::canPop() {
  return vfw::utils::core::Singleton::hasIns<PopCenter>() && PopCenter::getInstance()->mask();
}

rt::InAppPicker::Presenter PickerPanel::presenter(std::weak_ptr<rt::InAppPicker> picker) {
  // The picker shows one panel at a time; the popped panel of the one shown.
  auto shown = std::make_shared<rt::Weak<PickerPanel>>();
  return {
      [shown, picker](rt::Sprite& panel) {
        // The callback holds the picker weakly, so an open panel does not prolong its life.
        auto popped = rt::make<PickerPanel>(rt::ref(&panel), [picker] {
          if (std::shared_ptr<rt::InAppPicker> open = picker.lock()) open->cancel();
        });
        PopCenter::POP(*popped);
        *shown = popped;
      },
      [shown](rt::Sprite&) {
        if (rt::Ref<PickerPanel> popped = std::exchange(*shown, nullptr).lock())
          popped->pickerClosed();
      },
  };
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<PickerPanel>().base<common::view::AlphaPopPanel>().noFactory();
}

}  // namespace vse::file
