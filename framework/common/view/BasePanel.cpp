/*
 * Moves a panel through showing and closing by setting its flag and pointer input and announcing
 * each step with an event on the panel itself. Subclasses drive the two halves: showIn is to be
 * followed by showInEnd, and showOut by showOutEnd, since nothing here calls the second step.
 */
#include "common/view/BasePanel.h"

#include "common/event/PanelEvent.h"
#include "rt/core/ClassBuilder.h"

namespace common::view {

using common::event::PanelEvent;

BasePanel::BasePanel() {
  setMouseEnabled(false);
  setMouseChildren(false);
}

void BasePanel::showIn() {
  showing = true;
  dispatchPanelEvent(PanelEvent::SHOW_IN);
}

void BasePanel::showOut() {
  baseShowOut();
}

void BasePanel::baseShowOut() {
  // Cleared before the event, so SHOW_OUT listeners already read showing as false.
  showing = false;
  dispatchPanelEvent(PanelEvent::SHOW_OUT);
  setMouseEnabled(false);
  setMouseChildren(false);
}

void BasePanel::showInEnd() {
  setMouseEnabled(true);
  setMouseChildren(true);
  dispatchPanelEvent(PanelEvent::SHOW_IN_END);
}

void BasePanel::showOutEnd() {
  rt::Ref<BasePanel> self =
      rt::ref(this);  // a listener or the disposal may drop the last reference
  dispatchPanelEvent(PanelEvent::SHOW_OUT_END);
  dispose();
}

void BasePanel::dispatchPanelEvent(const char* type) {
  dispatchEvent(rt::make<PanelEvent>(type));
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<BasePanel>().base<vfw::display::VeSprite>().field("showing", &BasePanel::showing);
}

}  // namespace common::view
