// A display container with a show-in and show-out life. It takes no pointer input until it has
// finished showing (showInEnd) and stops taking it the moment it starts to close (showOut). A
// subclass decides how it shows and closes: one that does not fade calls showInEnd when it is ready
// and showOutEnd when it has closed, which disposes of it.
#pragma once

#include "vfw/display/VeSprite.h"

namespace common::view {

class BasePanel : public vfw::display::VeSprite {
 public:
  BasePanel();

  // True from showIn until showOut.
  bool showing = false;

  // Sets showing and dispatches "showin".
  virtual void showIn();
  // Clears showing, dispatches "showout", then switches pointer input off. It neither removes nor
  // disposes the panel.
  virtual void showOut();
  // BasePanel's own showOut, never overridden, for subclasses that need the plain behaviour.
  void baseShowOut();

 protected:
  // Switches pointer input on and dispatches "showinend".
  virtual void showInEnd();
  // Dispatches "showoutend", then disposes of the panel.
  virtual void showOutEnd();

  // Dispatches a panel event of the type on the panel.
  void dispatchPanelEvent(const char* type);
};

}  // namespace common::view
