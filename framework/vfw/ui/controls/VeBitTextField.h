// A text field of the artwork shown as a bitmap: drawn once per text change (and once when bound,
// so the artwork's own text shows), with a margin wide enough for the field's glow. It can squeeze
// texts wider than the field's bound width, and in map mode remembers the picture of every text
// it drew so that a text seen before costs no drawing at all. The remembered pictures are never
// trimmed.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "rt/display/Bitmap.h"
#include "rt/display/Sprite.h"
#include "rt/display/TextField.h"
#include "rt/gfx/BitmapData.h"
#include "vfw/ui/UIComponent.h"

namespace vfw::ui::controls {

class VeBitTextField : public UIComponent {
 public:
  // The smallest margin around the text, in pixels.
  static inline int ADD_BOARD = 4;

  explicit VeBitTextField(rt::Ref<rt::DisplayObject> skin = nullptr);
  ~VeBitTextField() override;

  // The artwork's text field; after binding it lives in a private container and is not shown.
  rt::Ref<rt::TextField> text_text;
  // The bitmap shown and the working buffer it shows.
  rt::Ref<rt::Bitmap> bitmap;
  rt::Ref<rt::BitmapData> bitmapdata;
  // Remember the picture of each text.
  bool mapMode = false;
  // Squeeze texts wider than the field's bound width.
  bool scaleMode = false;
  // The remembered pictures by plain text.
  std::map<std::string, rt::Ref<rt::BitmapData>> map;
  // The margin used.
  double addBoard = ADD_BOARD;

  // Binds a text field in place of the base binding: the component takes the field's place
  // (moved up and left by the margin) and shows its picture. Artwork that is not a text field
  // is traced and left unbound.
  void setSkin(rt::Ref<rt::DisplayObject> skin) override;
  bool takesPartMatrix() const override { return false; }

  // Redraws the picture of the field's text.
  virtual void updateBitmap();
  virtual bool smoothing() const;
  virtual void setSmoothing(bool v);
  // A text other than the one drawn is shown, from the remembered picture in map mode when
  // there is one, else drawn.
  virtual std::string text() const;
  virtual void setText(const std::string& s);
  // Rich text is always drawn.
  virtual std::string htmlText() const;
  virtual void setHtmlText(const std::string& html);
  void dispose() override;

 private:
  double textOriginalWidth = 0;
  rt::Ref<rt::Sprite> textContainer = rt::make<rt::Sprite>();
  // The plain text of the picture shown.
  std::optional<std::string> m_shownText;
};

}  // namespace vfw::ui::controls
