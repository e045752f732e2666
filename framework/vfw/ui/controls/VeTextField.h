// A text field of the artwork shown through data: the data's text form as rich text, in one
// centred paragraph if asked, with the field sized to its text within the width the artwork gave
// it. It can also fill itself from a text file; only the latest request's result is shown.
#pragma once

#include <string>

#include "rt/display/TextField.h"
#include "vfw/net/VeStringLoader.h"
#include "vfw/ui/UIComponent.h"

namespace vfw::ui::controls {

class VeTextField : public UIComponent {
 public:
  explicit VeTextField(rt::Ref<rt::DisplayObject> skin = nullptr, bool centerP = true,
                       bool autoTextSize = true);
  ~VeTextField() override;

  // The artwork's text part.
  rt::Ref<rt::TextField> text_text;
  // Wrap data in one centred paragraph.
  bool centerP = true;
  // The widest the field may become: the part's width when the skin was bound.
  double maxWidth = 0;
  // Size the field to its text after each change.
  bool autoTextSize = true;

  void onSkinComplete() override;
  void onDataUpdate() override;

  // Writing sets the data (reset, then onDataUpdate); reading gives the field's plain text.
  std::string text() const;
  void setText(const rt::Value& value);
  // Shows rich text, sized to it with autoTextSize.
  std::string htmlText() const;
  void setHtmlText(const std::string& html);
  // Shows the text file's content (as rich text with fillAsHtml, else plain), without resizing;
  // "no data" when it cannot be read. A newer request replaces an older one, whose result is
  // then never shown.
  void readUrl(const std::string& url, bool fillAsHtml = false);
  // Measures the text unwrapped and takes its width + 6, at most maxWidth, with the height of the
  // text (1 when there is none).
  void autoSize();

 private:
  void onUrlLoaded();
  void onUrlFailed(const rt::Value& error);

  bool fillAsHtml = false;
  rt::Ref<net::VeStringLoader> loader;
};

}  // namespace vfw::ui::controls
