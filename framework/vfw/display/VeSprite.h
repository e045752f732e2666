// The display container every framework object on screen derives from.
//
// Listener book. Every registration made on the sprite (also through a base reference) is recorded
// once per (type, listener), whatever its phase, priority or weak flag, so that all of them can be
// dropped at once. A listener bound to a display object's member (the sprite itself, a panel
// listening on its button) is held weakly by the book and by the registration: a component's own
// registrations never keep it or its parents alive, and identity still matches the strong binding
// for removal.
//
// Dragging follows the pointer through a handler on the stage the drag started on, held weakly
// and not recorded in the book. Disposal drops the book's listeners, ends the drag, leaves the
// parent and disposes the disposable children.
#pragma once

#include <optional>
#include <string_view>

#include "rt/display/MouseEvent.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/geom/Rectangle.h"
#include "vfw/display/ListenerBook.h"
#include "vfw/interfaces/IDispose.h"

namespace vfw::display {

class VeSprite : public rt::Sprite, public interfaces::IDispose {
 public:
  VeSprite();
  ~VeSprite() override;

  // Records (type, listener) in the book if not there yet, then registers it unchanged.
  void addEventListener(std::string_view type, rt::Fn listener, bool useCapture = false,
                        int priority = 0, bool useWeakReference = false) override;
  // Forgets the record of (type, listener), then unregisters it for the given phase.
  void removeEventListener(std::string_view type, const rt::Fn& listener,
                           bool useCapture = false) override;
  // Unregisters every recorded listener in both phases; the book ends empty.
  void removeAllEventListener();
  // Forgets every recorded listener of the type and unregisters it for the target/bubbling phase.
  void removeEventType(std::string_view type);
  // Whether the book records (type, listener); the number of records of all types.
  bool hasRecord(std::string_view type, const rt::Fn& listener) const;
  size_t recordCount() const;

  // Adds to the position / sets the position.
  void move(double dx, double dy);
  void moveTo(double x, double y);
  // Sets the position from stage coordinates when on the stage with a parent, else unchanged.
  void moveToGlobal(double x, double y);
  // One step of `dis` towards the target's position plus (floatX, floatY).
  void moveToTarget(const rt::DisplayObject& target, double dis = 1, double floatX = 0,
                    double floatY = 0);
  // True while the sprite is on a stage.
  bool inStage() const { return stage() != nullptr; }

  // Starts following the pointer. A bounds rectangle with a negative width or height is
  // normalised in place; off the stage nothing more happens. The offset is (0, 0) with
  // lockCenter, the position minus the pointer when both locks are 0, else the locks.
  void startMoveDrag(bool lockCenter = false, rt::Rectangle* bounds = nullptr, int lockDragX = 0,
                     int lockDragY = 0);
  // While on the stage, ends following the pointer (off the stage the drag stays registered).
  void stopMoveDrag();
  // Removes the sprite from its parent, if any.
  virtual void removeFromStage();
  // Drops the book's listeners, ends any drag (even off the stage), leaves the parent, then
  // disposes the disposable children in index order.
  void dispose() override;
  // Sets both scale factors.
  void setScale(double num);

  // The offset between the pointer (in the parent's coordinates) and the position while dragging.
  double dragX = 0;
  double dragY = 0;
  // The box the position is held inside while dragging.
  std::optional<rt::Rectangle> dragBounds;

 private:
  void onDragMove(rt::MouseEvent& event);
  // Stops listening for pointer moves on the stage the drag runs on.
  void endDrag();

  ListenerBook _events;
  // The stage a drag handler is registered on.
  rt::Weak<rt::Stage> m_dragStage;
};

}  // namespace vfw::display
