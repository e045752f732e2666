// Placement against the visible area of the screen. Phones show the scaled stage on screens of
// other shapes, so that a strip beyond the stage's top and bottom (tall screens) or left and right
// (wide screens) is visible too. StageLocator measures once, at start, how far the visible area
// reaches beyond each stage edge and keeps that in fix records: one main record and named
// sub-records that cap the correction for particular layouts. Its operations then put display
// objects against the edges or the centre of that area, scale full-screen pictures to cover it and
// size the pop-up mask to it.
//
// Coordinates are stage coordinates: the operations set an object's position and scale directly,
// so they are meant for objects whose parent sits at the stage origin unscaled. Wherever a record
// is optional, a missing one or one without correction means the main record (except for the edge
// functions, which use a given record as it is).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/utils/VeFixVo.h"
#include "rt/core/Ref.h"
#include "rt/display/DisplayObject.h"

namespace common::utils {

class StageLocator {
 public:
  static constexpr const char* RIGHT = "right";
  static constexpr const char* CENTER = "center";
  static constexpr const char* LEFT = "left";
  static constexpr const char* UP = "up";
  static constexpr const char* DOWN = "down";
  static constexpr const char* TOP = "top";
  static constexpr const char* BOTTOM = "bottom";
  static constexpr const char* NONE = "none";

  using FixVos = std::vector<rt::Ref<VeFixVo>>;

  // The main fix record; none until autoFix builds it (or setPosition needs one and creates an
  // empty record).
  static inline rt::Ref<VeFixVo> MainFixVo;
  // The sub-records corrected by autoFix, by id.
  static inline std::map<std::string, rt::Ref<VeFixVo>> SubFixVos;
  // The design size given to autoFull (0 until then).
  static inline double buildWidth = 0;
  static inline double buildHeight = 0;
  // A panel design size set from outside, for setStagePanelCenter.
  static inline int32_t oriWidth = 0;
  static inline int32_t oriHeight = 0;
  // Whether autoFix has run; it runs only once.
  static inline bool autoFixed = false;

  // The pop-up stack's dimming mask, which autoFull sizes to the visible area. The pop-up stack
  // installs this at its start-up (it must start before autoFull); until one is installed autoFull
  // has no mask to size and only traces the size it would give it.
  static inline std::function<rt::Ref<rt::DisplayObject>()> popUpMask;

  // The main record; an IllegalOperationError (in Chinese) before autoFix or autoFull built it.
  static VeFixVo& mainFixVo();

  // Builds the main record from the device and stage shapes and corrects the sub-records in
  // fixVos; runs once. A zero-sized stage is refused with an error, and nothing is recorded.
  static void autoFix(const FixVos& fixVos = {});
  // Runs autoFix when it has not run, records the design size, sets fullScale of the main record
  // and of every record in fixVos and sizes the pop-up mask to the visible area. A design size
  // that is not positive is refused with an error before anything changes.
  static void autoFull(double buildWidth, double buildHeight, const FixVos& fixVos = {});

  // Scales a design-sized object towards covering the visible area (scale 0: unscaled, 1: the
  // covering scale) and places it. Both need autoFull first (an error otherwise).
  static void setfull(rt::DisplayObject& display, double scale = 1,
                      std::string_view h_align = CENTER, std::string_view v_align = CENTER,
                      const VeFixVo* fixVo = nullptr);
  // The same, with the scaled design centred on the visible area.
  static void setfullWithNoFix(rt::DisplayObject& display, double scale = 1,
                               std::string_view h_align = CENTER, std::string_view v_align = CENTER,
                               const VeFixVo* fixvo = nullptr);
  // Puts the object's origin on an edge ("left", "right", "top", "bottom") or the centre line of
  // the visible area; any other value leaves that coordinate.
  static void setPosition(rt::DisplayObject& display, std::string_view h_align = CENTER,
                          std::string_view v_align = CENTER, const VeFixVo* fixvo = nullptr);
  // Shifts the object so that it lies on the given side ("left", "up", "center") of its origin.
  static void setFace(rt::DisplayObject& display, std::string_view h_direction = CENTER,
                      std::string_view v_direction = CENTER);
  // Adds the offsets to the object's position.
  static void setFloat(rt::DisplayObject& display, double floatX = 0, double floatY = 0);
  // Puts the object's visible box flush against an edge of the visible area with a spacing
  // inwards, or centres it on the stage's centre line moved by the spacing.
  static void setSide(rt::DisplayObject& display, std::string_view h_side = CENTER,
                      std::string_view v_side = CENTER, double h_space = 0, double v_space = 0,
                      const VeFixVo* fixvo = nullptr);
  // Centres a panel of the design size oriWidth × oriHeight on the stage.
  static void setStagePanelCenter(rt::DisplayObject& dis);

  // The visible area's edges in stage coordinates, for the given record or the main one.
  static double stageLeft(const VeFixVo* fixvo = nullptr);
  static double stageRight(const VeFixVo* fixvo = nullptr);
  static double stageTop(const VeFixVo* fixvo = nullptr);
  static double stageBottom(const VeFixVo* fixvo = nullptr);

 private:
  // The record to use: the given one when it carries a correction, else the main one.
  static const VeFixVo& recordFor(const VeFixVo* fixVo);
};

}  // namespace common::utils
