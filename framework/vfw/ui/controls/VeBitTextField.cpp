/*
 * Shows a text field as a bitmap that is redrawn when the text changes. setSkin takes the field
 * out of its parent into textContainer and puts the component in its place; updateBitmap draws
 * that container into bitmapdata. With mapMode on, each drawn text also leaves a copy in map,
 * which setText shows again without drawing. m_shownText holds the text now displayed and lets
 * setText skip repeats.
 */
#include "vfw/ui/controls/VeBitTextField.h"

#include <algorithm>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"
#include "rt/gfx/GlowFilter.h"
#include "rt/screen/Renderer.h"

namespace vfw::ui::controls {

namespace {
// The width a squeezed text is first measured at.
constexpr double MEASURE_WIDTH = 900;
// Room beside a squeezed text.
constexpr double SQUEEZE_MARGIN = 4;

// Drops the fraction but keeps at least one pixel, so an empty field still gets a buffer.
int bufferSide(double extent) {
  return std::max(1, static_cast<int>(extent));
}
}  // namespace

VeBitTextField::VeBitTextField(rt::Ref<rt::DisplayObject> skin) : UIComponent(std::move(skin)) {
  setMouseEnabled(false);
  setMouseChildren(false);
}

VeBitTextField::~VeBitTextField() = default;

void VeBitTextField::setSkin(rt::Ref<rt::DisplayObject> skin) {
  rt::Ref<rt::TextField> field = rt::cast<rt::TextField>(skin);
  if (!field) {
    if (!skin) return UIComponent::setSkin(nullptr);
    rt::trace("[VeBitTextField] 皮肤必须是文本框:", skin->name());
    return;
  }
  text_text = field;
  // Only the first filter counts, and its blurX widens the border on all four sides. With addBoard
  // at 6, a field of 100 x 20 gets a buffer of 112 x 32.
  if (!field->filters().empty()) {
    if (auto* glow = dynamic_cast<rt::GlowFilter*>(field->filters().front().get()))
      addBoard = std::max(addBoard, glow->blurX);
  }
  textOriginalWidth = field->width();
  bitmapdata = rt::make<rt::BitmapData>(bufferSide(field->width() + 2 * addBoard),
                                        bufferSide(field->height() + 2 * addBoard), true, 0);
  bitmap = rt::make<rt::Bitmap>(bitmapdata, rt::PixelSnapping::Auto, true);
  // Shifted by the border so the text stays where it was: a field at 50 with a border of 6 puts
  // the component at 44 and the container at 6 inside it. The field's position has to be read
  // before it is zeroed.
  setX(field->x() - addBoard);
  setY(field->y() - addBoard);
  field->setX(0);
  field->setY(0);
  addChild(bitmap);
  if (rt::DisplayObjectContainer* parent = field->parent()) {
    parent->addChildAt(rt::ref(this), parent->getChildIndex(*field));
    parent->removeChild(*field);
  }
  textContainer->addChild(field);
  textContainer->setX(addBoard);
  textContainer->setY(addBoard);
  // The base setSkin is not run for a text field, so its closing hook and render request are made
  // here.
  onSkinComplete();
  sendRender();
  updateBitmap();
}

void VeBitTextField::updateBitmap() {
  if (!bitmapdata || !text_text) return;
  // Drawing adds to what the buffer holds; without clearing, the former text would show through.
  bitmapdata->fillRect(bitmapdata->rect(), 0);
  rt::Matrix place{1, 0, 0, 1, textContainer->x(), textContainer->y()};
  if (scaleMode) {
    // Measured in a wide field first, then fitted. For an original width of 100, a border of 6 and
    // a measured text of 196, the field becomes 200 and squeeze is (112 - 12 + 4) / 200 = 0.52, so
    // it is drawn 104 wide at full height.
    text_text->setWidth(MEASURE_WIDTH);
    text_text->setWidth(text_text->textWidth() + SQUEEZE_MARGIN);
    if (text_text->width() > textOriginalWidth) {
      const double squeeze =
          (bitmapdata->width() - 2 * addBoard + SQUEEZE_MARGIN) / text_text->width();
      place = rt::Matrix{squeeze, 0, 0, 1, 0, addBoard};
    } else {
      text_text->setWidth(textOriginalWidth);
    }
  }
  rt::drawInto(*bitmapdata, *textContainer, place);
  // The bitmap may still show a stored copy from map; this returns it to the working buffer.
  bitmap->setBitmapData(bitmapdata);
  m_shownText = text_text->text();
  // A clone, because the next update overwrites the working buffer.
  if (mapMode) map[*m_shownText] = bitmapdata->clone();
}

bool VeBitTextField::smoothing() const {
  return bitmap && bitmap->smoothing();
}

void VeBitTextField::setSmoothing(bool v) {
  if (bitmap) bitmap->setSmoothing(v);
}

std::string VeBitTextField::text() const {
  return text_text ? text_text->text() : std::string();
}

void VeBitTextField::setText(const std::string& s) {
  // Compared with the text last shown, not with the field's own, so a text written straight into
  // the field is still drawn when setText is given it.
  if (!text_text || s == m_shownText) return;
  if (text_text->text() != s) text_text->setText(s);
  if (mapMode) {
    if (auto it = map.find(s); it != map.end()) {
      bitmap->setBitmapData(it->second);
      m_shownText = s;
      return;
    }
  }
  updateBitmap();
}

std::string VeBitTextField::htmlText() const {
  return text_text ? text_text->htmlText() : std::string();
}

void VeBitTextField::setHtmlText(const std::string& html) {
  if (!text_text) return;
  text_text->setHtmlText(html);
  // Redraws without comparing, since the same plain text may come with other formatting.
  updateBitmap();
}

void VeBitTextField::dispose() {
  if (bitmap) removeChild(*bitmap);
  bitmap = nullptr;
  if (bitmapdata) bitmapdata->dispose();
  // Nulled so that a later updateBitmap, also through setText, returns at once.
  bitmapdata = nullptr;
  map.clear();
  UIComponent::dispose();
}

namespace {
const rt::ClassRegistration registration = rt::describe<VeBitTextField>()
                                               .base<UIComponent>()
                                               .field("text_text", &VeBitTextField::text_text)
                                               .field("mapMode", &VeBitTextField::mapMode)
                                               .field("scaleMode", &VeBitTextField::scaleMode)
                                               .field("addBoard", &VeBitTextField::addBoard);
}  // namespace

}  // namespace vfw::ui::controls
