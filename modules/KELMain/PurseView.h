// The purse plate in the town's corner: the gold, the last purchase and the content version.
#pragma once

#include "Purse.h"
#include "rt/display/TextField.h"
#include "vfw/ui/UIComponent.h"

namespace kelmain {

class PurseView : public vfw::ui::UIComponent {
 public:
  // Skinned with the purse plate's artwork.
  PurseView();

  // Writes the purse's texts.
  void show(const Purse& purse);

  rt::Ref<rt::TextField> text_gold;
  rt::Ref<rt::TextField> text_last;
};

}  // namespace kelmain
