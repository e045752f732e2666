// The life events of a pop-up panel, dispatched on the panel itself; they do not bubble.
#pragma once

#include <string>

#include "rt/core/Event.h"

namespace common::event {

class PanelEvent : public rt::Event {
 public:
  // The panel starts to show.
  static constexpr const char* SHOW_IN = "showin";
  // The panel has finished showing and takes input.
  static constexpr const char* SHOW_IN_END = "showinend";
  // The panel starts to close and stops taking input.
  static constexpr const char* SHOW_OUT = "showout";
  // The panel has finished closing; disposal follows.
  static constexpr const char* SHOW_OUT_END = "showoutend";
  // Sent by no framework class; available to application panels.
  static constexpr const char* PANEL_SHOW_COMPLETE = "panelshowcomplete";

  explicit PanelEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable) {}

  rt::Ref<rt::Event> clone() const override;
  std::string toString() const override;
};

}  // namespace common::event
