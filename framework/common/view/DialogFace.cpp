/*
 * Checks a dialog face for its buttons and turns keys into button events, so a key runs the same
 * handlers as a click or tap.
 */
#include "common/view/DialogFace.h"

#include "rt/app/Keyboard.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/TouchEvent.h"

namespace common::view::dialogface {

using vfw::ui::controls::VeButton;

void requireButtons(const std::string& skinName, const VeButton* yes, const VeButton* no,
                    bool showCancel) {
  // Without either button, btn_yes is the one named.
  const char* missing = !yes ? "btn_yes" : (showCancel && !no) ? "btn_no" : nullptr;
  if (missing) throw rt::Error("对话框皮肤[" + skinName + "]缺少按钮" + missing);
}

namespace {

// A press as the button's click handlers receive it (taps when buttons use touch events).
bool press(VeButton* button) {
  if (!button || !button->visible() || !button->enabled()) return false;
  // A handler may close the dialog, so the button is held during the dispatch.
  rt::Ref<VeButton> held = rt::ref(button);
  if (utils::SysSetting::buttonUseTouchEvent)
    held->dispatchEvent(rt::make<rt::TouchEvent>(rt::TouchEvent::TOUCH_TAP));
  else
    held->dispatchEvent(rt::make<rt::MouseEvent>(rt::MouseEvent::CLICK));
  return true;
}

}  // namespace

bool answerKey(uint32_t keyCode, VeButton* yes, VeButton* no) {
  if (keyCode == rt::Keyboard::ENTER) return press(yes);
  // The choice goes by existence: a hidden no button leaves Escape unanswered instead of pressing
  // yes.
  if (keyCode == rt::Keyboard::ESCAPE) return press(no ? no : yes);
  return false;
}

}  // namespace common::view::dialogface
