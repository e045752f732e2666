/*
 * Lays out the dialog skins' common parts on a card at the origin; the card has to be added before
 * the buttons, or it would cover them.
 */
#include "skin/DialogCard.h"

#include "skin/Card.h"

namespace skin {

void addDialogCard(rt::DisplayObjectContainer& skin) {
  skin.addChild(card(DIALOG_WIDTH, DIALOG_HEIGHT, 92));
  skin.addChild(titleField({30, 28, DIALOG_WIDTH - 60, 50}));
  // The content ends at 270, leaving 14 above the buttons at 284.
  skin.addChild(contentField({30, 110, DIALOG_WIDTH - 60, 160}));
}

void addDialogButton(rt::DisplayObjectContainer& skin, const std::string& answer,
                     const std::string& label, const ButtonPalette& palette, double x) {
  auto light = rt::make<SkinButton>("lbtn_" + answer, label, palette, x, DIALOG_BUTTON_Y);
  light->setVisible(false);
  skin.addChild(light);
  skin.addChild(rt::make<SkinButton>("btn_" + answer, label, palette, x, DIALOG_BUTTON_Y));
}

}  // namespace skin
