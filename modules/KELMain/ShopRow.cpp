/*
 * Shows one shop item and reports a press of its buy button. The constructor only stores the item
 * and the callback; texts and the click handler are set in onSkinComplete(), which uses all three
 * parts unchecked, so the artwork has to supply them.
 */
#include "ShopRow.h"

#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"

namespace kelmain {

ShopRow::ShopRow(ShopItem item, rt::Fn onBuy)
    : UIComponent(common::view::FF::getMC("kelmain.art.ShopRowUI")),
      m_item(std::move(item)),
      m_onBuy(std::move(onBuy)) {}

void ShopRow::onSkinComplete() {
  text_name->setText(m_item.name);
  text_price->setHtmlText(ShopCatalog::priceText(m_item.price));
  btn_buy->setText("购买");
  btn_buy->onClick(rt::Fn::weak(this, &ShopRow::buyClicked));
}

void ShopRow::buyClicked() {
  // Keeps the row alive until the callback returns, even if the callback closes the shop and drops
  // its rows.
  rt::Ref<ShopRow> self = rt::ref(this);
  // The row itself is the argument; TownScene::buyClicked() turns it back into a ShopRow and reads
  // the item from it.
  if (m_onBuy) m_onBuy(rt::Value(this));
}

namespace {
const rt::ClassRegistration registration = rt::describe<ShopRow>()
                                               .base<vfw::ui::UIComponent>()
                                               .noFactory()
                                               .field("text_name", &ShopRow::text_name)
                                               .field("text_price", &ShopRow::text_price)
                                               .field("btn_buy", &ShopRow::btn_buy);
}

}  // namespace kelmain
