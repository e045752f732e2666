// The town: the backdrop covering the visible area, characters played as bitmap clips captured
// from their vector artwork (the hero can be dragged about the square), the purse plate in the
// top-left corner of the visible area and the shop button in its bottom-right corner. Buying in
// the shop takes the price from the purse, which is saved at once.
#pragma once

#include <string>
#include <vector>

#include "Purse.h"
#include "PurseView.h"
#include "ShopPanel.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/MovieClip.h"
#include "vfw/display/BitMovieClip.h"
#include "vfw/display/VeSprite.h"
#include "vfw/ui/controls/VeButton.h"

namespace kelmain {

class TownScene : public vfw::display::VeSprite {
 public:
  // The artwork classes captured into bitmap frames at start.
  static const std::vector<std::string>& characterClasses();
  // Where the hero may be dragged, in stage coordinates.
  static constexpr double SQUARE_X = 60, SQUARE_Y = 940, SQUARE_W = 600, SQUARE_H = 260;

  // `posterUrl`: the shop's notice picture.
  explicit TownScene(std::string posterUrl);

  // Captures the characters and puts everything into the application's layers.
  void build();
  void openShop();

  const Purse& purse() const { return m_purse; }
  const rt::Ref<vfw::display::BitMovieClip>& hero() const { return m_hero; }
  const std::vector<rt::Ref<vfw::display::BitMovieClip>>& clips() const { return m_clips; }
  const rt::Ref<vfw::ui::controls::VeButton>& shopButton() const { return m_shopButton; }
  const rt::Ref<PurseView>& purseView() const { return m_purseView; }
  // The shop while it is open.
  rt::Ref<ShopPanel> shop() const { return m_shop.lock(); }

  void dispose() override;

 private:
  rt::Ref<vfw::display::BitMovieClip> addClip(const std::string& className, unsigned fps, double x,
                                              double y);
  void heroPressed(rt::MouseEvent& event);
  void pointerReleased(rt::MouseEvent& event);
  void buyClicked(const rt::Value& row);
  // Asks the player before the purchase; yes completes the item asked about.
  void confirmPurchase(const ShopItem& item);
  void purchaseConfirmed();
  void completePurchase(const ShopItem& item);

  std::string m_posterUrl;
  Purse m_purse;
  rt::Ref<rt::MovieClip> m_backdrop;
  rt::Ref<PurseView> m_purseView;
  rt::Ref<vfw::ui::controls::VeButton> m_shopButton;
  rt::Ref<vfw::display::BitMovieClip> m_hero;
  std::vector<rt::Ref<vfw::display::BitMovieClip>> m_clips;
  rt::Weak<ShopPanel> m_shop;
  ShopItem m_asked;
  rt::Rectangle m_square{SQUARE_X, SQUARE_Y, SQUARE_W, SQUARE_H};
  rt::Fn m_release;
  bool m_dragging = false;
};

}  // namespace kelmain
