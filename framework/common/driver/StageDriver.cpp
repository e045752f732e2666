/*
 * Keeps the application's stage in a static reference and offers two kinds of service on it. The
 * static methods set scaling and full screen and do placement arithmetic directly on the stage, so
 * they need only startup. The single instance adds resize callbacks: its constructor listens to
 * the stage, and stageResizeHandler passes each resize on to the registered list. Startup must
 * therefore come before getInstance.
 */
#include "common/driver/StageDriver.h"

#include <algorithm>
#include <cmath>

#include "common/system/AppLayer.h"
#include "common/utils/StageLocator.h"
#include "rt/app/SystemInfo.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"
#include "rt/display/Bitmap.h"
#include "rt/display/DisplayObjectContainer.h"
#include "vfw/utils/core/Singleton.h"

namespace common::driver {

using rt::DisplayObject;
using rt::Point;

rt::Ref<rt::Stage> StageDriver::stage;

void StageDriver::startup(rt::Ref<rt::Stage> s) {
  s->setScaleMode(rt::StageScaleMode::NoScale);
  s->setAlign(rt::StageAlign::TopLeft);
  stage = std::move(s);
}

rt::Ref<StageDriver> StageDriver::getInstance() {
  return vfw::utils::core::Singleton::getInstanceOrCreate<StageDriver>();
}

rt::Stage& StageDriver::installedStage() {
  if (!stage) throw rt::Error("StageDriver未安装！");
  return *stage;
}

StageDriver::StageDriver() {
  // A weak callback, so the stage's listener list does not keep the driver alive. It is stored
  // because the destructor must hand the same listener back to the stage.
  m_resizeListener = rt::Fn::weak(this, &StageDriver::stageResizeHandler);
  installedStage().addEventListener(rt::Event::RESIZE, m_resizeListener);
}

StageDriver::~StageDriver() {
  if (stage) stage->removeEventListener(rt::Event::RESIZE, m_resizeListener);
}

int32_t StageDriver::stageWidth() {
  return installedStage().stageWidth();
}
int32_t StageDriver::stageHeight() {
  return installedStage().stageHeight();
}

int32_t StageDriver::fixStageWidth() {
  return rt::toInt32(common::utils::StageLocator::mainFixVo().fixWidth);
}
int32_t StageDriver::fixStageHeight() {
  return rt::toInt32(common::utils::StageLocator::mainFixVo().fixHeight);
}

void StageDriver::setPosition(DisplayObject& target, double relationX, double relationY) {
  if (!stage) return;
  // A negative relation leaves a gap at the far edge: on a stage 1000 wide, a target 200 wide with
  // relationX -10 goes to 1000 - 200 - 10 = 790.
  Point p{relationX >= 0 ? relationX : stage->stageWidth() - target.width() + relationX,
          relationY >= 0 ? relationY : stage->stageHeight() - target.height() + relationY};
  // The point is in stage coordinates up to here, but x and y are read in the parent's.
  if (target.parent()) p = target.parent()->globalToLocal(p);
  target.setX(p.x);
  target.setY(p.y);
}

void StageDriver::setCenter(DisplayObject& target, bool h, bool v) {
  if (!stage) return;
  if (h) target.setX(stage->stageWidth() / 2.0);
  if (v) target.setY(stage->stageHeight() / 2.0);
}

void StageDriver::keepInStage(DisplayObject& target, double space) {
  rt::Stage& s = installedStage();
  double w = target.width(), h = target.height();
  double sw = s.stageWidth(), sh = s.stageHeight();
  // The far edges are handled first so that the near edges win for a target larger than the stage.
  // With a stage 800 wide, a width of 900 and a space of 10, x becomes -110 and then 10. Positions
  // are compared with the stage size unconverted, so the parent should sit unscaled at the stage
  // origin.
  if (target.x() + w > sw - space) target.setX(sw - w - space);
  if (target.y() + h > sh - space) target.setY(sh - h - space);
  if (target.x() < space) target.setX(space);
  if (target.y() < space) target.setY(space);
}

bool StageDriver::keepInStageEX(DisplayObject& target, double space) {
  rt::Stage& s = installedStage();
  rt::Rectangle b = target.getBounds(&s);
  rt::Rectangle r = target.getRect(&target);
  double sw = s.stageWidth(), sh = s.stageHeight();
  bool moved = false;
  // The space is applied only when an edge is crossed: bounds starting at 3 stay there even with a
  // space of 10. Here the far edge is tested last, so a target wider than the stage ends up
  // aligned to the right.
  if (b.x < 0) b.x = space, moved = true;
  if (b.x > sw - b.width) b.x = sw - b.width - space, moved = true;
  if (b.y < 0) b.y = space, moved = true;
  if (b.y > sh - b.height) b.y = sh - b.height - space, moved = true;
  // Turns the wanted corner of the bounds into a position for the origin. If the content starts at
  // -20 in the target's own coordinates and its left edge should be at 10, the origin goes to 30.
  // The own rectangle is not scaled, so this fits an unscaled, unrotated target.
  Point p{b.x - r.x, b.y - r.y};
  if (target.parent()) p = target.parent()->globalToLocal(p);
  target.setX(p.x);
  target.setY(p.y);
  return moved;
}

bool StageDriver::isInScreen(DisplayObject& dis) {
  rt::Stage& s = installedStage();
  rt::Rectangle r = dis.getBounds(&dis);
  // Moves the object's own bounds into its parent's coordinates, leaving out scale and rotation;
  // the result is then compared with the stage size as it stands.
  r.offset(dis.x(), dis.y());
  return !(r.x > s.stageWidth() || r.x < -r.width || r.y > s.stageHeight() || r.y < -r.height);
}

void StageDriver::autoScaleMode() {
  rt::Stage& s = installedStage();
  double screenRatio = static_cast<double>(rt::SystemInfo::screenResolutionX()) /
                       rt::SystemInfo::screenResolutionY();
  // The cast avoids integer division. A 1920 by 1080 screen (1.78) with a 1000 by 800 stage (1.25)
  // is the wider one and gets bottom alignment; a screen narrower than the stage gets left
  // alignment.
  double stageRatio = static_cast<double>(s.stageWidth()) / s.stageHeight();
  s.setScaleMode(rt::StageScaleMode::ShowAll);
  s.setAlign(screenRatio >= stageRatio ? rt::StageAlign::Bottom : rt::StageAlign::Left);
}

void StageDriver::nonScaleMode() {
  installedStage().setScaleMode(rt::StageScaleMode::NoScale);
}

void StageDriver::buildScreenOutShadow(double length) {
  rt::Stage& s = installedStage();
  int sw = s.stageWidth(), sh = s.stageHeight();
  // With length 300 and a 1000 by 600 stage the bitmap is 1300 by 900, and the clear hole starts
  // at (150, 150). Shifting the image by -150 lays the hole exactly over the stage and leaves a
  // border of 150 on each side. Each call adds another such image.
  auto frame = rt::make<rt::BitmapData>(static_cast<int>(length + sw),
                                        static_cast<int>(length + sh), true, 0xFF000000);
  frame->fillRect({length / 2, length / 2, static_cast<double>(sw), static_cast<double>(sh)},
                  0x00FFFFFF);
  auto image = rt::make<rt::Bitmap>(frame);
  image->setX(-length / 2);
  image->setY(-length / 2);
  common::system::AppLayer::app()->LAYER_MOUSE->addChild(image);
}

void StageDriver::openFullScreen(bool keyboard) {
  installedStage().setDisplayState(keyboard ? rt::StageDisplayState::FullScreenInteractive
                                            : rt::StageDisplayState::FullScreen);
}

void StageDriver::closeFullScreen() {
  installedStage().setDisplayState(rt::StageDisplayState::Normal);
}

void StageDriver::autoFullScreen() {
  if (installedStage().displayState() == rt::StageDisplayState::Normal)
    openFullScreen();
  else
    closeFullScreen();
}

void StageDriver::regist(rt::Fn func, bool runWhenRegister) {
  if (!func) return;
  // An equal callback is replaced in its old slot, so registering again does not change the
  // calling order.
  auto same = std::find(_stageDic.begin(), _stageDic.end(), func);
  if (same != _stageDic.end())
    *same = func;
  else
    _stageDic.push_back(func);
  if (runWhenRegister) func.call({});
}

void StageDriver::remove(const rt::Fn& func) {
  std::erase(_stageDic, func);
}

void StageDriver::forceStageResize() {
  stageResizeHandler();
}

void StageDriver::stageResizeHandler() {
  rt::Ref<StageDriver> self = rt::ref(this);
  // Because of the copy, a callback removed during a pass is still called in it, and one added
  // waits for the next resize.
  std::vector<rt::Fn> callbacks = _stageDic;  // a callback may register or remove others
  for (const rt::Fn& f : callbacks) f.call({});
}

namespace {
const rt::ClassRegistration registration = rt::describe<StageDriver>();
}

}  // namespace common::driver
