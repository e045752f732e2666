/*
 * Passes a tip's data on to the component it wraps and measures the tip by that component alone.
 * Built without a component, it still stores data but reports a size of 0 by 0.
 */
#include "common/view/BaseUITip.h"

#include "common/center/TipCenter.h"
#include "rt/core/ClassBuilder.h"
#include "vfw/VfwSetting.h"

namespace common::view {

BaseUITip::BaseUITip(rt::Ref<vfw::ui::UIComponent> ui)
    : bg(center::TipCenter::getInstance()->createBackground()), _ui(std::move(ui)) {
  // Added first, so it lies beneath the component.
  addChild(bg);
  if (_ui) addChild(_ui);
}

BaseUITip::~BaseUITip() = default;

void BaseUITip::importData(const rt::Value& data) {
  BaseTip::importData(data);
  if (!_ui) return;
  // Set before measuring: with UIScale 2, a component then 300 wide gives a background width of
  // 150.
  _ui->setData(data);
  if (bg->grid()) {
    bg->setWidth(_ui->width() / vfw::VfwSetting::UIScale);
    bg->setHeight(_ui->height() / vfw::VfwSetting::UIScale);
  }
}

void BaseUITip::resetData() {
  BaseTip::resetData();
  if (_ui) _ui->reset();
}

double BaseUITip::tipWidth() const {
  return _ui ? _ui->width() : 0;
}

double BaseUITip::tipHeight() const {
  return _ui ? _ui->height() : 0;
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<BaseUITip>().base<BaseTip>().field("bg", &BaseUITip::bg);
}  // namespace

}  // namespace common::view
