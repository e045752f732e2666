// One row of the shop's list: the item's name, its formatted price and a buy button that calls
// back with the item.
#pragma once

#include "ShopCatalog.h"
#include "rt/core/Fn.h"
#include "rt/display/TextField.h"
#include "vfw/ui/UIComponent.h"
#include "vfw/ui/controls/VeButton.h"

namespace kelmain {

class ShopRow : public vfw::ui::UIComponent {
 public:
  // `onBuy` is called with the row when its button is pressed.
  ShopRow(ShopItem item, rt::Fn onBuy);

  const ShopItem& item() const { return m_item; }

  rt::Ref<rt::TextField> text_name;
  rt::Ref<rt::TextField> text_price;
  rt::Ref<vfw::ui::controls::VeButton> btn_buy;

  void onSkinComplete() override;

 private:
  void buyClicked();

  ShopItem m_item;
  rt::Fn m_onBuy;
};

}  // namespace kelmain
