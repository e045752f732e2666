// The shop: a fading pop-up panel over the dimming mask with the shop's list (one ShopRow per
// item), the purse's gold, a notice picture loaded from the update server and the chest clip of
// the ui package, which plays its scripted opening each time the shop opens.
#pragma once

#include <string>
#include <vector>

#include "ShopCatalog.h"
#include "ShopRow.h"
#include "common/view/AlphaPopPanel.h"
#include "rt/display/MovieClip.h"
#include "vfw/display/NetImg.h"

namespace kelmain {

class ShopFace;

class ShopPanel : public common::view::AlphaPopPanel {
 public:
  // `onBuy` is called with the row whose buy button was pressed; `posterUrl` names the notice
  // picture ("" for none).
  ShopPanel(const std::vector<ShopItem>& items, rt::Fn onBuy, const std::string& posterUrl);

  // Writes the purse line.
  void showGold(int64_t gold);
  // Fades in and plays the chest clip, which rests on its first frame until then.
  void showIn() override;

  const std::vector<rt::Ref<ShopRow>>& rows() const { return m_rows; }
  // The chest clip; null when the ui package's clips are not loaded.
  const rt::Ref<rt::MovieClip>& showClip() const { return m_show; }
  const rt::Ref<vfw::display::NetImg>& poster() const { return m_poster; }

 private:
  void closeClicked();
  // The chest clip's "GET" frame.
  void onShowOpened();

  rt::Ref<ShopFace> m_face;
  rt::Ref<rt::MovieClip> m_show;
  rt::Ref<vfw::display::NetImg> m_poster;
  std::vector<rt::Ref<ShopRow>> m_rows;
};

}  // namespace kelmain
