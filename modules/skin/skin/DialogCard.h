// The card the dialog skins share: the title "text_title" over a rule and the rich-text content
// "text_content" (wrapped, several lines) above a row of buttons, in a box at the origin.
#pragma once

#include "rt/display/DisplayObjectContainer.h"

namespace skin {

constexpr double DIALOG_WIDTH = 600;
constexpr double DIALOG_HEIGHT = 380;
// The top of the row of buttons.
constexpr double DIALOG_BUTTON_Y = 284;

// Adds the card and both (empty) texts to the skin.
void addDialogCard(rt::DisplayObjectContainer& skin);

}  // namespace skin
