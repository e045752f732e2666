// One screen message: a rich-text notice that rises 70 pixels over its display time with the
// motion slowing to a stop, fades out over 0.3 s and goes back to the message pool of
// common::center::ScreenCenter for reuse. It takes no pointer input. The rise starts whenever the
// notice reaches the stage, so a notice that never does stays where it was put.
#pragma once

#include <cstdint>
#include <string>

#include "rt/display/TextField.h"
#include "vfw/ui/UIComponent.h"

namespace common::view {

class ScreenMessage : public vfw::ui::UIComponent {
 public:
  // Without a skin, the one named by baseScreenMsg of SysSetting. The skin moves left by half its
  // width, so the notice is centred on its own origin.
  explicit ScreenMessage(rt::Ref<rt::DisplayObject> skin = nullptr, bool autoViewSize = true,
                         double w = 50, double h = 50);

  // The skin's content field.
  rt::Ref<rt::TextField> text_content;
  // Milliseconds the notice rises before it fades; a negative time counts as 0.
  int32_t time = 1600;

  // Shows the rich text in the content field (nothing when the skin has none); each release does
  // this first, which marks the notice as in use.
  virtual void setContent(const std::string& htmlText);
  // Marks the notice idle (the pool resets what it takes back).
  void reset() override;
  // Starts the rise, which ends in hide().
  void onAddToStage() override;
  // Fades the notice out, ending in dispose().
  virtual void hide();
  // Takes the notice out of its parent and gives it back to the message pool, keeping its skin
  // and listeners. A notice that is already idle in the pool (the pool disposes of its idle
  // notices) is released for good instead.
  void dispose() override;

 private:
  // True from the pool's reset until the next setContent.
  bool m_idle = false;
  // The ends of the rise and of the fade, bound once for the notice's many releases.
  rt::Fn m_onRisen;
  rt::Fn m_onFaded;
};

}  // namespace common::view
