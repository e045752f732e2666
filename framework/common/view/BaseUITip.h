// A tip that shows a UI component on a stretchable background: the component lies on the
// background, which is sized to the component at every import.
#pragma once

#include "common/view/BaseTip.h"
#include "vfw/ui/UIComponent.h"
#include "vfw/ui/controls/Ve9Grid.h"

namespace common::view {

class BaseUITip : public BaseTip {
 public:
  explicit BaseUITip(rt::Ref<vfw::ui::UIComponent> ui);
  ~BaseUITip() override;

  // The background, from the tip centre.
  rt::Ref<vfw::ui::controls::Ve9Grid> bg;

  // The component shows the data; the background takes its size (divided by the UI scale).
  void importData(const rt::Value& data) override;
  // Also resets the component.
  void resetData() override;
  // The component's size.
  double tipWidth() const override;
  double tipHeight() const override;

  const rt::Ref<vfw::ui::UIComponent>& ui() const { return _ui; }

 protected:
  rt::Ref<vfw::ui::UIComponent> _ui;
};

}  // namespace common::view
