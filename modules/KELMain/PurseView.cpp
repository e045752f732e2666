/*
 * Shows a purse in two text fields of the plate's artwork. It keeps no purse of its own, so show()
 * has to be called again after each change.
 */
#include "PurseView.h"

#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"

namespace kelmain {

PurseView::PurseView() : UIComponent(common::view::FF::getMC("kelmain.art.PurseUI")) {}

void PurseView::show(const Purse& purse) {
  if (text_gold) text_gold->setText(std::to_string(purse.gold) + " 金币");
  if (text_last)
    text_last->setText("上次购买：" + (purse.lastPurchase.empty() ? "无" : purse.lastPurchase));
}

namespace {
// Nothing in this class assigns the two text members itself; they are registered here under the
// names of the artwork's parts, so a renamed member needs its entry changed too.
const rt::ClassRegistration registration = rt::describe<PurseView>()
                                               .base<vfw::ui::UIComponent>()
                                               .field("text_gold", &PurseView::text_gold)
                                               .field("text_last", &PurseView::text_last);
}

}  // namespace kelmain
