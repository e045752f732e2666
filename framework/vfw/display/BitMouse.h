// Pixel-accurate pointer input for a bitmap display class: while on the stage the object follows
// the stage's pointer moves and, on one move in VfwSetting::bitMouseAccuracy + 1, tests the pixel
// of its bitmap under the pointer. Over a pixel whose alpha is above minAlphaValue the object and
// its children take pointer input; elsewhere neither does, so presses reach what lies below.
// Until the first tested move the object takes input as usual.
//
// One design on two bases: BitMouseSprite and BitMouseMovieClip.
#pragma once

#include <utility>

#include "rt/display/Bitmap.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/Stage.h"

namespace vfw::display {

// Whether the stage point lies on a pixel of the bitmap whose alpha is above minAlpha; a bitmap
// without pixels (none, or released) is never hit.
bool bitmapPixelHit(const rt::Bitmap* bitmap, double stageX, double stageY, unsigned minAlpha);
// Counts a pointer move in `moveBuff`; true for the moves that are tested.
bool countPointerMove(int& moveBuff);

template <typename Base>
class BitMouse : public Base {
 public:
  template <typename... A>
  explicit BitMouse(A&&... args) : Base(std::forward<A>(args)...) {}

  void didConstruct() override {
    Base::didConstruct();
    this->addEventListener(rt::Event::ADDED_TO_STAGE, rt::Fn(this, &BitMouse::addToStageHandler));
    this->addEventListener(rt::Event::REMOVED_FROM_STAGE,
                           rt::Fn(this, &BitMouse::removeFromStageHandler));
  }

  // False when the stage point is outside the bounds; with shapeFlag, whether the bitmap's pixel
  // under it has an alpha above minAlphaValue (pixels outside the bitmap have alpha 0).
  virtual bool hitTestPoint(double x, double y, bool shapeFlag = false) const {
    if (!rt::DisplayObject::hitTestPoint(x, y, false)) return false;
    return !shapeFlag || bitmapPixelHit(this->bitmap.get(), x, y, minAlphaValue);
  }

  void dispose() override {
    stopFollowing();
    Base::dispose();
  }

  // A pixel counts as hit when its alpha is greater than this.
  unsigned minAlphaValue = 0;
  // The throttling counter of pointer moves.
  int moveBuff = 0;

 protected:
  virtual void addToStageHandler(rt::Event&) {
    stopFollowing();
    if (rt::Stage* stage = this->stage()) {
      stage->addEventListener(rt::MouseEvent::MOUSE_MOVE,
                              rt::Fn::weak(this, &BitMouse::onStageMove), false, 0, true);
      m_moveStage = stage;
    }
  }
  virtual void removeFromStageHandler(rt::Event&) { stopFollowing(); }

 private:
  void onStageMove(rt::MouseEvent& event) {
    if (!countPointerMove(moveBuff)) return;
    const bool hit = hitTestPoint(event.stageX(), event.stageY(), true);
    this->setMouseEnabled(hit);
    this->setMouseChildren(hit);
  }
  void stopFollowing() {
    if (rt::Ref<rt::Stage> stage = m_moveStage.lock())
      stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE,
                                 rt::Fn::weak(this, &BitMouse::onStageMove));
    m_moveStage = nullptr;
  }

  rt::Weak<rt::Stage> m_moveStage;
};

}  // namespace vfw::display
