#include "skin/DialogCard.h"

#include "skin/Card.h"

namespace skin {

void addDialogCard(rt::DisplayObjectContainer& skin) {
  skin.addChild(card(DIALOG_WIDTH, DIALOG_HEIGHT, 92));
  skin.addChild(titleField({30, 28, DIALOG_WIDTH - 60, 50}));
  skin.addChild(contentField({30, 110, DIALOG_WIDTH - 60, 160}));
}

}  // namespace skin
