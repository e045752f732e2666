/*
 * Turns artwork with a centre rectangle into a bitmap grid that stretches, and reports sizes
 * without the borders. setSkin measures, captures, lets the base class bind and place the artwork,
 * then swaps the artwork for the grid. Until a grid exists, the size methods fall back to the base
 * class.
 */
#include "vfw/ui/controls/Ve9Grid.h"

#include <string>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"
#include "rt/gfx/BitmapData.h"
#include "rt/screen/Renderer.h"

namespace vfw::ui::controls {

Ve9Grid::~Ve9Grid() = default;

void Ve9Grid::setSkin(rt::Ref<rt::DisplayObject> skin) {
  if (!skin) return UIComponent::setSkin(nullptr);
  if (!skin->scale9Grid()) throw rt::ArgumentError("Ve9Grid的皮肤没有九宫格区域: " + skin->name());
  // Read before the scale is reset, so the capture has natural pixels while the grid keeps the
  // shown size. Artwork 100 wide at scale 2 with a centre of 60 is captured at 100 and drawn at
  // 200; spaceW is 40 and width() gives 160.
  const double shownW = skin->width(), shownH = skin->height();
  skin->setScaleX(1);
  skin->setScaleY(1);
  // Cut to whole pixels: a width of 0.9 becomes 0 and is refused below.
  const int pixelsW = static_cast<int>(skin->width()), pixelsH = static_cast<int>(skin->height());
  if (pixelsW < 1 || pixelsH < 1 || pixelsW > rt::BITMAP_MAX_SIDE || pixelsH > rt::BITMAP_MAX_SIDE)
    throw rt::RangeError("Ve9Grid的皮肤尺寸无效: " + rt::numberToString(skin->width()) + " x " +
                         rt::numberToString(skin->height()));
  _rect = *skin->scale9Grid();
  auto capture = rt::make<rt::BitmapData>(pixelsW, pixelsH, true, 0x00FFFFFF);
  rt::drawInto(*capture, *skin);
  _grid = rt::make<display::Scale9Grid>(capture, _rect);
  UIComponent::setSkin(skin);
  spaceW = skin->width() - _rect.width;
  spaceH = skin->height() - _rect.height;
  // The base class has put the artwork on top of the children; only its capture is to be seen.
  removeChild(*skin);
  _grid->setSize(shownW, shownH);
  addChild(_grid);
}

double Ve9Grid::width() const {
  return _grid ? _grid->width() - spaceW : UIComponent::width();
}

void Ve9Grid::setWidth(double v) {
  if (_grid)
    _grid->setWidth(v + spaceW);
  else
    UIComponent::setWidth(v);
}

double Ve9Grid::height() const {
  return _grid ? _grid->height() - spaceH : UIComponent::height();
}

void Ve9Grid::setHeight(double v) {
  if (_grid)
    _grid->setHeight(v + spaceH);
  else
    UIComponent::setHeight(v);
}

namespace {
const rt::ClassRegistration registration = rt::describe<Ve9Grid>()
                                               .base<UIComponent>()
                                               .field("spaceW", &Ve9Grid::spaceW)
                                               .field("spaceH", &Ve9Grid::spaceH);
}  // namespace

}  // namespace vfw::ui::controls
