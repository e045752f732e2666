// The card the dialog skins share: the title "text_title" over a rule and the rich-text content
// "text_content" (wrapped, several lines) above a row of buttons, in a box at the origin.
#pragma once

#include <string>

#include "rt/display/DisplayObjectContainer.h"
#include "skin/SkinButton.h"

namespace skin {

constexpr double DIALOG_WIDTH = 600;
constexpr double DIALOG_HEIGHT = 380;
// The top of the row of buttons.
constexpr double DIALOG_BUTTON_Y = 284;

// Adds the card and both (empty) texts to the skin.
void addDialogCard(rt::DisplayObjectContainer& skin);

// Adds the button "btn_<answer>" at x on the row of buttons, and at the same place its light
// twin "lbtn_<answer>", hidden: the shared dialogs show the light button in the plain one's place.
void addDialogButton(rt::DisplayObjectContainer& skin, const std::string& answer,
                     const std::string& label, const ButtonPalette& palette, double x);

}  // namespace skin
