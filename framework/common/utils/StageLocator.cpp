#include "common/utils/StageLocator.h"

#include <cmath>
#include <string>

#include "common/driver/StageDriver.h"
#include "common/utils/Locator.h"
#include "common/utils/MobiTools.h"
#include "rt/app/SystemInfo.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"
#include "rt/core/Trace.h"

namespace common::utils {

using common::driver::StageDriver;

namespace {

double stageWidth() {
  return StageDriver::stageWidth();
}
double stageHeight() {
  return StageDriver::stageHeight();
}

// Half of the visible area's excess over the stage, to the nearest integer (halves up).
double halfRounded(double excess) {
  return std::floor(excess / 2 + 0.5);
}

// The visible area reaches d beyond the stage's top and bottom edges.
void fixHeight(VeFixVo& vo, double d) {
  vo.fix[0] = -d;
  vo.fix[2] = d;
  rt::trace("fix height:", d);
}

// The visible area reaches d beyond the stage's left and right edges.
void fixWidth(VeFixVo& vo, double d) {
  vo.fix[1] = d;
  vo.fix[3] = -d;
  rt::trace("fix width", d);
}

void measure(VeFixVo& vo) {
  vo.fixWidth = stageWidth() + 2 * vo.fix[1];
  vo.fixHeight = stageHeight() + 2 * vo.fix[2];
}

// Height over width of the device screen on a phone, of the stage elsewhere.
double deviceRatio() {
  if (MobiTools::isMobi())
    return static_cast<double>(rt::SystemInfo::screenResolutionY()) /
           rt::SystemInfo::screenResolutionX();
  return stageHeight() / stageWidth();
}

// Corrects a sub-record: its cap on the height correction of tall screens, and the width
// correction of screens wider than its lowest ratio (given only when its highest ratio also
// exceeds the stage's, as the records have always been read).
void correctSubRecord(VeFixVo& vo, double r, double stageRatio) {
  if (vo.maxHWScale != 0 && r > vo.maxHWScale) {
    rt::trace("设备超长:可能为全面屏（竖屏模式）");
    if (vo.maxHWScale > stageRatio) {
      fixHeight(vo, halfRounded(stageWidth() * vo.maxHWScale - stageHeight()));
      vo.hasFix = true;
    }
  } else if (vo.minHWScale != 0 && r < vo.minHWScale) {
    rt::trace("设备超宽:可能为全面屏（宽屏模式）");
    if (vo.maxHWScale > stageRatio) {
      fixWidth(vo, halfRounded(stageHeight() / r - stageWidth()));
      vo.hasFix = true;
    }
  }
  measure(vo);
}

// The scale of an object between its design size (scale 0) and the covering scale (scale 1).
double interpolatedScale(const VeFixVo& vo, double scale) {
  return 1 + scale * (vo.fullScale - 1);
}

// Moves x and y to the aligned side: c and e are the horizontal and vertical overhangs.
void align(rt::DisplayObject& display, std::string_view h_align, std::string_view v_align, double c,
           double e) {
  if (h_align == StageLocator::LEFT)
    display.setX(display.x() - c);
  else if (h_align == StageLocator::RIGHT)
    display.setX(display.x() + c);
  if (v_align == StageLocator::TOP)
    display.setY(display.y() - e);
  else if (v_align == StageLocator::BOTTOM)
    display.setY(display.y() + e);
}

}  // namespace

VeFixVo& StageLocator::mainFixVo() {
  if (!MainFixVo) throw rt::IllegalOperationError("需要先执行StageLocator.autoFix或autoFull！");
  return *MainFixVo;
}

const VeFixVo& StageLocator::recordFor(const VeFixVo* fixVo) {
  return fixVo && fixVo->hasFix ? *fixVo : mainFixVo();
}

void StageLocator::autoFix(const FixVos& fixVos) {
  if (autoFixed) return;
  const double sw = stageWidth(), sh = stageHeight();
  if (!(sw > 0) || !(sh > 0)) throw rt::IllegalOperationError("舞台尺寸为0，无法自动修正！");
  auto main = rt::make<VeFixVo>();
  main->id = "main";
  main->hasFix = true;
  MainFixVo = main;
  autoFixed = true;

  const double r = deviceRatio(), stageRatio = sh / sw;
  rt::trace("-----自动修正浮动 in:" + rt::SystemInfo::os() + " @ " + MobiTools::getProtable() +
            "-----");
  rt::trace("设备比例:" + rt::numberToString(r) + " " +
            std::to_string(rt::SystemInfo::screenResolutionX()) + " x " +
            std::to_string(rt::SystemInfo::screenResolutionY()));
  rt::trace("舞台比例:" + rt::numberToString(stageRatio) + " " + rt::numberToString(sw) + " x " +
            rt::numberToString(sh));
  if (r > stageRatio)
    fixHeight(*main, halfRounded(sw * r - sh));
  else if (r < stageRatio)
    fixWidth(*main, halfRounded(sh / r - sw));
  measure(*main);

  for (const rt::Ref<VeFixVo>& vo : fixVos) {
    correctSubRecord(*vo, r, stageRatio);
    SubFixVos[vo->id] = vo;
  }
  rt::trace("-----自动修正end-----");
}

void StageLocator::autoFull(double designWidth, double designHeight, const FixVos& fixVos) {
  if (!(designWidth > 0) || !(designHeight > 0) || !std::isfinite(designWidth) ||
      !std::isfinite(designHeight))
    throw rt::ArgumentError("autoFull的设计尺寸必须大于0！");
  autoFix(fixVos);
  buildWidth = designWidth;
  buildHeight = designHeight;

  const double screenRatio = MobiTools::isMobi()
                                 ? static_cast<double>(rt::SystemInfo::screenResolutionX()) /
                                       rt::SystemInfo::screenResolutionY()
                                 : stageWidth() / stageHeight();
  const bool widthMode = designWidth / designHeight < screenRatio;
  rt::trace(widthMode ? "[autoFull]宽缩放模式" : "[autoFull]高缩放模式");
  auto cover = [&](VeFixVo& vo) {
    vo.fullScale = widthMode ? vo.fixWidth / designWidth : vo.fixHeight / designHeight;
  };
  VeFixVo& main = mainFixVo();
  cover(main);
  for (const rt::Ref<VeFixVo>& vo : fixVos) cover(*vo);

  if (rt::Ref<rt::DisplayObject> mask = popUpMask ? popUpMask() : nullptr) {
    mask->setX(stageLeft());
    mask->setY(stageTop());
    mask->setWidth(main.fixWidth);
    mask->setHeight(main.fixHeight);
  }
  rt::trace("[mask主修正]w:", main.fixWidth, "h:", main.fixHeight);
}

namespace {
// The record for a full-screen placement; refuses one that autoFull has not measured, so that no
// transform is built from a missing design size or covering scale.
const VeFixVo& measuredRecord(const VeFixVo& vo) {
  if (!(StageLocator::buildWidth > 0) || !(StageLocator::buildHeight > 0) ||
      !std::isfinite(vo.fullScale))
    throw rt::IllegalOperationError("需要先执行StageLocator.autoFull！");
  return vo;
}
}  // namespace

void StageLocator::setfull(rt::DisplayObject& display, double scale, std::string_view h_align,
                           std::string_view v_align, const VeFixVo* fixVo) {
  const VeFixVo& vo = measuredRecord(recordFor(fixVo));
  const double s = interpolatedScale(vo, scale);
  const double a = s * (buildWidth - vo.fixWidth) / 2, b = s * (buildHeight - vo.fixHeight) / 2;
  const double c = -(buildWidth * s - vo.fixWidth) / 2, e = -(buildHeight * s - vo.fixHeight) / 2;
  display.setScaleX(s);
  display.setScaleY(s);
  display.setX(c + a);
  display.setY(e + b);
  align(display, h_align, v_align, c, e);
}

void StageLocator::setfullWithNoFix(rt::DisplayObject& display, double scale,
                                    std::string_view h_align, std::string_view v_align,
                                    const VeFixVo* fixvo) {
  const VeFixVo& vo = measuredRecord(recordFor(fixvo));
  const double s = interpolatedScale(vo, scale);
  const double c = -(buildWidth * s - vo.fixWidth) / 2, e = -(buildHeight * s - vo.fixHeight) / 2;
  display.setScaleX(s);
  display.setScaleY(s);
  display.setX(c + vo.fix[3]);
  display.setY(e + vo.fix[0]);
  align(display, h_align, v_align, c, e);
}

void StageLocator::setPosition(rt::DisplayObject& display, std::string_view h_align,
                               std::string_view v_align, const VeFixVo* fixvo) {
  if (!MainFixVo && !(fixvo && fixvo->hasFix)) MainFixVo = rt::make<VeFixVo>();
  const VeFixVo& vo = recordFor(fixvo);
  if (h_align == LEFT)
    display.setX(vo.fix[3]);
  else if (h_align == RIGHT)
    display.setX(stageWidth() + vo.fix[1]);
  else if (h_align == CENTER)
    display.setX(stageWidth() * 0.5);
  if (v_align == TOP)
    display.setY(vo.fix[0]);
  else if (v_align == BOTTOM)
    display.setY(stageHeight() + vo.fix[2]);
  else if (v_align == CENTER)
    display.setY(stageHeight() * 0.5);
}

void StageLocator::setFace(rt::DisplayObject& display, std::string_view h_direction,
                           std::string_view v_direction) {
  if (h_direction == LEFT)
    display.setX(display.x() - display.width());
  else if (h_direction == CENTER)
    display.setX(display.x() - display.width() * 0.5);
  if (v_direction == UP)
    display.setY(display.y() - display.height());
  else if (v_direction == CENTER)
    display.setY(display.y() - display.height() * 0.5);
}

void StageLocator::setFloat(rt::DisplayObject& display, double floatX, double floatY) {
  display.setX(display.x() + floatX);
  display.setY(display.y() + floatY);
}

void StageLocator::setSide(rt::DisplayObject& display, std::string_view h_side,
                           std::string_view v_side, double h_space, double v_space,
                           const VeFixVo* fixvo) {
  std::string_view hFace = NONE, vFace = NONE;
  if (h_side == LEFT) {
    hFace = RIGHT;
  } else if (h_side == RIGHT) {
    hFace = LEFT;
    h_space = -h_space;
  } else if (h_side == CENTER) {
    hFace = CENTER;
  }
  if (v_side == TOP) {
    vFace = DOWN;
  } else if (v_side == BOTTOM) {
    vFace = UP;
    v_space = -v_space;
  } else if (v_side == CENTER) {
    vFace = CENTER;
  }
  setPosition(display, h_side, v_side, fixvo);
  setFace(display, hFace, vFace);
  setFloat(display, h_space, v_space);
  // The visible box need not start at the origin: move it, not the origin, to the edge. The box
  // is taken in the parent's coordinates, like the size setFace used.
  const rt::Rectangle box = Locator::boxInParent(display);
  if (h_side != NONE) display.setX(display.x() - (box.x - display.x()));
  if (v_side != NONE) display.setY(display.y() - (box.y - display.y()));
}

void StageLocator::setStagePanelCenter(rt::DisplayObject& dis) {
  dis.setX((stageWidth() - oriWidth) / 2);
  dis.setY((stageHeight() - oriHeight) / 2);
}

namespace {
const VeFixVo& givenOrMain(const VeFixVo* fixvo) {
  return fixvo ? *fixvo : StageLocator::mainFixVo();
}
}  // namespace

double StageLocator::stageLeft(const VeFixVo* fixvo) {
  return 0 + givenOrMain(fixvo).fix[3];
}
double StageLocator::stageRight(const VeFixVo* fixvo) {
  return stageWidth() + givenOrMain(fixvo).fix[1];
}
double StageLocator::stageTop(const VeFixVo* fixvo) {
  return 0 + givenOrMain(fixvo).fix[0];
}
double StageLocator::stageBottom(const VeFixVo* fixvo) {
  return stageHeight() + givenOrMain(fixvo).fix[2];
}

}  // namespace common::utils
