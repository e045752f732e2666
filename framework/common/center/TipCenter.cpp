/*
 * Registers targets with TipDriver, giving them one of two text tips that the singleton creates on
 * first use and then shares among all targets of that kind. Text and direction go to the driver
 * with each registration; removing and hiding pass straight through to it.
 */
#include "common/center/TipCenter.h"

#include "common/driver/TipDriver.h"
#include "common/utils/SysSetting.h"
#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"

namespace common::center {

rt::Ref<TipCenter> TipCenter::getInstance() {
  return Singleton::getInstanceOrCreate<TipCenter>();
}

const rt::Ref<view::TextTip>& TipCenter::textTip() {
  rt::Ref<TipCenter> center = getInstance();
  if (!center->_textTip) center->_textTip = rt::make<view::TextTip>(true);
  // The reference is to a member of the centre, so it is valid only while the centre lives; copy
  // the Ref to hold the tip longer.
  return center->_textTip;
}

const rt::Ref<view::TextTip>& TipCenter::textTipLeft() {
  rt::Ref<TipCenter> center = getInstance();
  if (!center->_textTipLeft) center->_textTipLeft = rt::make<view::TextTip>(false);
  return center->_textTipLeft;
}

void TipCenter::registTextTip(rt::DisplayObject& target, const std::string& text,
                              int32_t direction) {
  driver::TipDriver::getInstance()->regist(target, textTip(), text, direction);
}

void TipCenter::registTextTipLeft(rt::DisplayObject& target, const std::string& text) {
  driver::TipDriver::getInstance()->regist(target, textTipLeft(), text);
}

void TipCenter::remove(rt::DisplayObject& dis) {
  driver::TipDriver::getInstance()->remove(dis);
}

void TipCenter::hide(rt::DisplayObject& dis) {
  driver::TipDriver::getInstance()->hideTip(dis);
}

rt::Ref<vfw::ui::controls::Ve9Grid> TipCenter::createBackground() {
  rt::Ref<rt::MovieClip> skin = view::FF::getMC(utils::SysSetting::base9GridName);
  auto grid = rt::make<vfw::ui::controls::Ve9Grid>(skin);
  if (skin && skin->scale9Grid()) {
    // Moves the grid so that the corner of the skin's inner rectangle lies half a pixel up and
    // left of the origin: an inner corner at (10, 8) gives a position of (-10.5, -8.5). Without a
    // skin or an inner rectangle the position is left alone.
    grid->setX(-(skin->scale9Grid()->x + 0.5));
    grid->setY(-(skin->scale9Grid()->y + 0.5));
  }
  return grid;
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<TipCenter>().base<vfw::utils::core::Singleton>();
}  // namespace

}  // namespace common::center
