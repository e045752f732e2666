// A 720 × 1280 stage installed in the stage driver, with a layer on it that the pop-up stack
// started on. Frames run 50 times a second, so fades of 0.3 s end on a frame. Everything the
// stack, the stage driver and the placement records keep is forgotten afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/center/PopCenter.h"
#include "common/driver/StageDriver.h"
#include "common/event/PanelEvent.h"
#include "common/utils/StageLocator.h"
#include "common/view/AlphaPopPanel.h"
#include "rt/core/Trace.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "vfw/utils/core/Singleton.h"

namespace common::testing {

// A fading panel holding a filled w × h box at its origin.
inline rt::Ref<view::AlphaPopPanel> boxPanel(double w = 200, double h = 100, double showTime = -1,
                                             double hideTime = -1, uint32_t color = 0x3366AA) {
  auto panel = rt::make<view::AlphaPopPanel>(showTime, hideTime);
  auto box = rt::make<rt::Shape>();
  box->graphics().beginFill(color);
  box->graphics().drawRect(0, 0, w, h);
  panel->addChild(box);
  return panel;
}

// Records the panel events of the panels it watches, as "<name>:<type>".
class PanelEventLog {
 public:
  void watch(rt::EventDispatcher& panel, const std::string& name) {
    for (const char* type : {event::PanelEvent::SHOW_IN, event::PanelEvent::SHOW_IN_END,
                             event::PanelEvent::SHOW_OUT, event::PanelEvent::SHOW_OUT_END})
      panel.addEventListener(type, m_listeners.emplace_back([this, name](rt::Event& e) {
        events.push_back(name + ":" + e.type());
      }));
  }
  std::vector<std::string> events;

 private:
  std::vector<rt::Fn> m_listeners;
};

class PopStage : public ::testing::Test {
 protected:
  PopStage() {
    runtime.setFrameRate(50);
    stage->setViewportSize(720, 1280);
    driver::StageDriver::startup(stage);
    stage->addChild(layer);
    center()->startup(layer);
  }
  ~PopStage() override {
    vfw::utils::core::Singleton::removeAll();
    driver::StageDriver::stage = nullptr;
    utils::StageLocator::MainFixVo = nullptr;
    utils::StageLocator::SubFixVos.clear();
    utils::StageLocator::autoFixed = false;
    utils::StageLocator::buildWidth = utils::StageLocator::buildHeight = 0;
    utils::StageLocator::popUpMask = nullptr;
  }

  static rt::Ref<center::PopCenter> center() { return center::PopCenter::getInstance(); }
  // The layer's children from the bottom up, the mask as nullptr.
  std::vector<const rt::DisplayObject*> layerOrder() const {
    std::vector<const rt::DisplayObject*> order;
    for (const auto& child : layer->children())
      order.push_back(child == center()->mask() ? nullptr : child.get());
    return order;
  }
  void advance(int64_t ms) { runtime.advance(ms); }

  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(720, 1280);
  rt::Ref<rt::Sprite> layer = rt::make<rt::Sprite>();
};

}  // namespace common::testing
