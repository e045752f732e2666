/*
 * Builds the shop pop-up from its artwork and fills it with the chest clip, the notice picture and
 * one row per item. The constructor places everything using marker parts of the artwork; showIn()
 * then starts the chest clip. Buying is not handled here: each row gets the caller's callback, and
 * the caller writes the new gold back through showGold().
 */
#include "ShopPanel.h"

#include "common/view/FF.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"
#include "vfw/ui/UIComponent.h"
#include "vfw/ui/controls/VeButton.h"

namespace kelmain {

namespace {
// The chest clip of the ui package, shown at three quarters of its 240-pixel box.
constexpr const char* SHOW_CLIP = "ui.GachaShow1";
// 240 x 0.75 gives 180 pixels, the same as the poster's height.
constexpr double SHOW_SCALE = 0.75;
constexpr double POSTER_W = 330;
constexpr double POSTER_H = 180;
// The distance from one row's top to the next: with the list marker at y 400, the rows stand at
// 400, 500, 600.
constexpr double ROW_HEIGHT = 100;
}  // namespace

// The panel's artwork with its parts bound.
class ShopFace : public vfw::ui::UIComponent {
 public:
  ShopFace() : UIComponent(common::view::FF::getMC("kelmain.art.ShopPanelUI")) {}

  rt::Ref<rt::TextField> text_gold;
  // The three point_ parts serve only as position markers; the panel reads their x and y and puts
  // its own content there.
  rt::Ref<rt::DisplayObject> point_show;
  rt::Ref<rt::DisplayObject> point_poster;
  rt::Ref<rt::DisplayObject> point_list;
  rt::Ref<vfw::ui::controls::VeButton> btn_close;
};

namespace {
// The panel uses these members without assigning them, so each needs its entry here under the name
// of its part.
const rt::ClassRegistration faceRegistration = rt::describe<ShopFace>()
                                                   .base<vfw::ui::UIComponent>()
                                                   .field("text_gold", &ShopFace::text_gold)
                                                   .field("point_show", &ShopFace::point_show)
                                                   .field("point_poster", &ShopFace::point_poster)
                                                   .field("point_list", &ShopFace::point_list)
                                                   .field("btn_close", &ShopFace::btn_close);
}

ShopPanel::ShopPanel(const std::vector<ShopItem>& items, rt::Fn onBuy,
                     const std::string& posterUrl) {
  closable = true;
  m_face = rt::make<ShopFace>();
  addChild(m_face);
  m_face->btn_close->setText("关闭");
  m_face->btn_close->onClick(rt::Fn::weak(this, &ShopPanel::closeClicked));

  // Null when the clip's package is not loaded; the shop then opens without the chest, and
  // showIn() checks for this again.
  m_show = common::view::FF::getMC(SHOW_CLIP);
  if (m_show) {
    // Held still so that the opening does not run before the panel is shown.
    m_show->stop();
    m_show->setScaleX(SHOW_SCALE);
    m_show->setScaleY(SHOW_SCALE);
    // The marker's position is copied without conversion, which is right as long as the marker and
    // the clip both sit directly in the face.
    m_show->setX(m_face->point_show->x());
    m_show->setY(m_face->point_show->y());
    m_face->addChild(m_show);
    m_show->addEventListener("GET", rt::Fn::weak(this, &ShopPanel::onShowOpened));
  }
  if (!posterUrl.empty()) {
    m_poster = rt::make<vfw::display::NetImg>(posterUrl, POSTER_W, POSTER_H);
    m_poster->setX(m_face->point_poster->x());
    m_poster->setY(m_face->point_poster->y());
    m_face->addChild(m_poster);
  }
  double y = m_face->point_list->y();
  for (const ShopItem& item : items) {
    // Each row holds its own copy of the callback and of the item, so the list passed in need not
    // outlive the constructor.
    auto row = rt::make<ShopRow>(item, onBuy);
    row->setX(m_face->point_list->x());
    row->setY(y);
    y += ROW_HEIGHT;
    m_face->addChild(row);
    m_rows.push_back(row);
  }
  // The panel was centred while it was empty; centre it with its content.
  stageResizeAndKeepInCenter();
}

void ShopPanel::showGold(int64_t gold) {
  // Replaces the whole line; the town calls it before the shop opens and after each completed
  // purchase.
  m_face->text_gold->setText("金币：" + std::to_string(gold));
}

void ShopPanel::showIn() {
  AlphaPopPanel::showIn();
  if (m_show) m_show->play();
  rt::trace("[KELMain] shop open items=" + std::to_string(m_rows.size()));
}

void ShopPanel::onShowOpened() {
  rt::trace("[KELMain] shop chest opened");
}

void ShopPanel::closeClicked() {
  showOut();
}

namespace {
// Registered without a factory, as the constructor cannot run without its arguments.
const rt::ClassRegistration panelRegistration =
    rt::describe<ShopPanel>().base<common::view::AlphaPopPanel>().noFactory();
}

}  // namespace kelmain
