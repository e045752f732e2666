// Turns pointer, touch and key input at stage coordinates into display events.
//
// Targets. The target of pointer input is the topmost visible interactive object under the point:
// vector drawings are hit on their filled shape, bitmaps and text fields on their box. A hit on
// a shape or bitmap (which take no input themselves) counts for its container. An object whose
// mouseEnabled is off is passed over (what lies below it may be hit); a container whose
// mouseChildren is off takes the hits of its children itself, or, with mouseEnabled off too,
// lets them through. With nothing hit the stage is the target. A child whose kept reach (see
// DisplayObject::hitReach) does not hold the point is passed over without looking inside.
//
// Order when the pointer moves from A to B: mouseOut on A, rollOut on A and each ancestor of A
// that is not an ancestor of B (innermost first), rollOver on each ancestor of B that is not an
// ancestor of A and on B (outermost first), then mouseOver on B. A click is a down and an up on
// the same target. Touch points follow the same rules with the touch events, and a tap is a
// begin and an end on the same target. The primary touch point (the first finger down while no
// other is) also moves, presses and releases the pointer, after its touch events, as phone
// runtimes do: pointer-mode code (buttons, dragging) works on a touch screen. The pointer stays
// where the finger was lifted.
#pragma once

#include <cstdint>
#include <map>

#include "rt/core/Ref.h"
#include "rt/geom/Point.h"

namespace rt {

class InteractiveObject;
class Stage;

class InputRouter {
 public:
  // The event types of one kind of input (pointer or touch) for moving over objects.
  struct Names {
    const char* out;
    const char* rollOut;
    const char* rollOver;
    const char* over;
  };

  explicit InputRouter(Stage& stage) : m_stage(stage) {}

  void pointerMove(double x, double y);
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  void wheel(double x, double y, int delta);

  void touchBegin(int id, double x, double y);
  void touchMove(int id, double x, double y);
  void touchEnd(int id, double x, double y);

  // Sends the key event to the focused object (the stage when none); an input text field with
  // the focus then takes the typed character (charCode) or, for key code 8, loses one.
  void keyDown(uint32_t keyCode, uint32_t charCode = 0);
  void keyUp(uint32_t keyCode, uint32_t charCode = 0);

  // The object that pointer input at the stage point would target.
  InteractiveObject& targetAt(double x, double y) const;
  // True while the pointer is over a sprite in button mode with the hand cursor on: the window
  // shows the hand cursor then.
  bool wantsHandCursor() const;

 private:
  struct Track {
    Weak<InteractiveObject> over;   // the object under the point
    Weak<InteractiveObject> press;  // the object pressed (down or touch begin)
  };
  // Moves the point's "over" to the new target, sending out, roll-out, roll-over and over.
  void moveOver(Track& track, InteractiveObject* target, const Point& p, const Names& names,
                int touchId);
  // Moves the point's "over" to the object under the stage point and returns that object.
  Ref<InteractiveObject> trackTo(Track& track, double x, double y, const Names& names, int touchId);
  // The object that takes key input: the focused object, or the stage.
  Ref<InteractiveObject> keyTarget() const;
  void send(InteractiveObject& target, const char* type, bool bubbles, const Point& p, int touchId,
            InteractiveObject* related = nullptr, int delta = 0);

  Stage& m_stage;
  Track m_pointer;
  std::map<int, Track> m_touches;
  bool m_buttonDown = false;
  int m_primaryTouch = -1;
};

}  // namespace rt
