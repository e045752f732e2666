#include "vfw/ui/controls/VeTextField.h"

#include "rt/core/ClassBuilder.h"

namespace vfw::ui::controls {

namespace {
// The width the text is measured at, wide enough not to wrap.
constexpr double MEASURE_WIDTH = 1000;
// Room beside the measured text.
constexpr double TEXT_MARGIN = 6;
}  // namespace

VeTextField::VeTextField(rt::Ref<rt::DisplayObject> skin, bool centerP, bool autoTextSize)
    : UIComponent(std::move(skin)), centerP(centerP), autoTextSize(autoTextSize) {}

VeTextField::~VeTextField() {
  if (loader) loader->stopLoad();
}

void VeTextField::onSkinComplete() {
  if (text_text) maxWidth = text_text->width();
}

void VeTextField::onDataUpdate() {
  if (!text_text) return;
  const std::string shown = data().toString();
  if (autoTextSize && centerP)
    text_text->setHtmlText("<p align='center'>" + shown + "</p>");
  else
    text_text->setHtmlText(shown);
  if (autoTextSize) autoSize();
}

std::string VeTextField::text() const {
  return text_text ? text_text->text() : std::string();
}

void VeTextField::setText(const rt::Value& value) {
  setData(value);
}

std::string VeTextField::htmlText() const {
  return text_text ? text_text->htmlText() : std::string();
}

void VeTextField::setHtmlText(const std::string& html) {
  if (!text_text) return;
  text_text->setHtmlText(html);
  if (autoTextSize) autoSize();
}

void VeTextField::readUrl(const std::string& url, bool asHtml) {
  // The request replaced is closed and released, so its result never arrives.
  if (loader) loader->stopLoad();
  fillAsHtml = asHtml;
  loader = rt::make<net::VeStringLoader>();
  loader->load(url, rt::Fn::weak(this, &VeTextField::onUrlLoaded), nullptr,
               rt::Fn::weak(this, &VeTextField::onUrlFailed));
}

void VeTextField::onUrlLoaded() {
  if (!loader || !text_text) return;
  const std::string content = loader->getData().toString();
  if (fillAsHtml)
    text_text->setHtmlText(content);
  else
    text_text->setText(content);
}

void VeTextField::onUrlFailed(const rt::Value&) {
  if (text_text) text_text->setText("no data");
}

void VeTextField::autoSize() {
  if (!text_text) return;
  text_text->setAutoSize(rt::TextFieldAutoSize::None);
  text_text->setWidth(MEASURE_WIDTH);
  double width = text_text->textWidth() + TEXT_MARGIN;
  if (width > maxWidth) width = maxWidth;
  text_text->setWidth(width);
  text_text->setAutoSize(rt::TextFieldAutoSize::Left);
  if (text_text->text().empty()) {
    text_text->setAutoSize(rt::TextFieldAutoSize::None);
    text_text->setHeight(1);
  }
}

namespace {
const rt::ClassRegistration registration = rt::describe<VeTextField>()
                                               .base<UIComponent>()
                                               .field("text_text", &VeTextField::text_text)
                                               .field("centerP", &VeTextField::centerP)
                                               .field("maxWidth", &VeTextField::maxWidth)
                                               .field("autoTextSize", &VeTextField::autoTextSize);
}  // namespace

}  // namespace vfw::ui::controls
