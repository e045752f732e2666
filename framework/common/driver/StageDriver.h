// The framework's one door to the runtime's stage: installs it, sets how it scales to the device,
// switches full screen, places objects against the stage edges, keeps them inside the stage, and
// calls registered callbacks whenever the stage is resized.
#pragma once

#include <cstdint>
#include <vector>

#include "rt/core/Fn.h"
#include "rt/core/Object.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/Stage.h"

namespace common::driver {

class StageDriver : public rt::Object {
 public:
  // The installed stage; null until startup.
  static rt::Ref<rt::Stage> stage;

  // Sets the stage to no scaling with top-left alignment and installs it.
  static void startup(rt::Ref<rt::Stage> stage);
  // The single instance, created on first call; fails with "StageDriver未安装！" before startup.
  static rt::Ref<StageDriver> getInstance();
  // The installed stage; fails with "StageDriver未安装！" before startup.
  static rt::Stage& installedStage();

  static int32_t stageWidth();
  static int32_t stageHeight();
  // The visible area's size from StageLocator's main fix record, fractions cut; an
  // IllegalOperationError while there is no main record.
  static int32_t fixStageWidth();
  static int32_t fixStageHeight();

  // Places the target relative to the stage edges (negative values measure from the right or
  // bottom edge); nothing before startup.
  static void setPosition(rt::DisplayObject& target, double relationX = 0, double relationY = 0);
  // Puts the target's origin at the stage centre, in its parent's coordinates unconverted.
  static void setCenter(rt::DisplayObject& target, bool h = true, bool v = true);
  // Moves the target back inside the stage with a margin.
  static void keepInStage(rt::DisplayObject& target, double space = 0);
  // Moves the target's stage bounds back inside the stage; true when it had to move it.
  static bool keepInStageEX(rt::DisplayObject& target, double space = 0);
  // True when the object's rectangle overlaps or touches the stage area.
  static bool isInScreen(rt::DisplayObject& dis);
  // Uniform scaling showing the whole stage, aligned by the device screen's shape.
  static void autoScaleMode();
  static void nonScaleMode();
  // Covers everything outside the stage area with a black frame in the pointer layer.
  static void buildScreenOutShadow(double length = 300);
  static void openFullScreen(bool keyboard = true);
  static void closeFullScreen();
  static void autoFullScreen();

  // Registers a resize callback (replacing an equal one) and, when asked, calls it at once.
  void regist(rt::Fn func, bool runWhenRegister = true);
  void remove(const rt::Fn& func);
  // Calls every registered resize callback now.
  void forceStageResize();

  StageDriver();
  ~StageDriver() override;

 private:
  void stageResizeHandler();

  std::vector<rt::Fn> _stageDic;
  rt::Fn m_resizeListener;
};

}  // namespace common::driver
