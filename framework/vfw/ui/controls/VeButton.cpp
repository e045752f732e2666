#include "vfw/ui/controls/VeButton.h"

#include <array>

#include "common/center/TipCenter.h"
#include "common/utils/SysSetting.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/TouchEvent.h"

namespace vfw::ui::controls {

namespace {

using common::utils::SysSetting;

// Frames of normal, hover, down, selected and disabled by the state clip's frame count (1 to 5+).
constexpr std::array<std::array<int, 5>, 5> FRAME_TABLE = {
    {{1, 1, 1, 1, 1}, {1, 1, 2, 2, 2}, {1, 2, 3, 3, 3}, {1, 2, 3, 4, 3}, {1, 2, 3, 4, 5}}};

}  // namespace

VeButton::VeButton(rt::Ref<rt::DisplayObject> skin, bool autoViewSize, double w, double h)
    : UIComponent(std::move(skin), autoViewSize, w, h) {
  // The button itself is the target of every press on it.
  setMouseChildren(false);
  setButtonMode(SysSetting::buttonUseHandCursor);
  setUseHandCursor(SysSetting::buttonUseHandCursor);
}

VeButton::~VeButton() = default;

void VeButton::onSkinComplete() {
  rt::Fn mouse(this, &VeButton::mouseHandler);
  if (SysSetting::buttonUseTouchEvent) {
    rt::Fn touch(this, &VeButton::touchHandler);
    addEventListener(rt::TouchEvent::TOUCH_BEGIN, touch, false, 0, true);
    addEventListener(rt::TouchEvent::TOUCH_END, touch, false, 0, true);
  } else {
    addEventListener(rt::MouseEvent::MOUSE_DOWN, mouse, false, 0, true);
    addEventListener(rt::MouseEvent::MOUSE_UP, mouse, false, 0, true);
  }
  addEventListener(rt::MouseEvent::MOUSE_OVER, mouse, false, 0, true);
  addEventListener(rt::MouseEvent::MOUSE_OUT, mouse, false, 0, true);

  _enabled = true;
  _selected = false;
  _status = NORMAL;
  if (text_text) {
    originTextX = static_cast<int32_t>(text_text->x());
    originTextY = static_cast<int32_t>(text_text->y());
  }
  if (!mc_bg) mc_bg = rt::cast<rt::MovieClip>(skin());
  frameMap.clear();
  if (mc_bg) {
    const int count = std::clamp(mc_bg->totalFrames(), 1, 5);
    const std::array<int, 5>& frames = FRAME_TABLE[count - 1];
    const char* states[5] = {NORMAL, HOVER, DOWN, SELECTED, DISABLED};
    for (int i = 0; i < 5; ++i) frameMap[states[i]] = frames[i];
  } else {
    rt::trace("[VeButton] 按钮皮肤必须是MovieClip或含有mc_bg:", skin() ? skin()->name() : "");
  }
  updateView();
  adoptSounds(classSounds);
}

void VeButton::adoptSounds(const Sounds& settings) {
  const Sounds defaults;
  if (settings.sound_click != defaults.sound_click) sound_click = settings.sound_click;
  if (settings.sound_hover != defaults.sound_hover) sound_hover = settings.sound_hover;
  if (settings.sound_volume != defaults.sound_volume) sound_volume = settings.sound_volume;
}

void VeButton::mouseHandler(rt::Event& e) {
  const std::string_view type = e.type();
  if (type == rt::MouseEvent::MOUSE_DOWN) {
    playSound(sound_click);
    _status = DOWN;
  } else if (type == rt::MouseEvent::MOUSE_UP) {
    _status = HOVER;
  } else if (type == rt::MouseEvent::MOUSE_OVER) {
    playSound(sound_hover);
    // A touch presses before the pointer it moves arrives over the button; the press stands.
    if (_status != DOWN) _status = HOVER;
  } else if (type == rt::MouseEvent::MOUSE_OUT) {
    _status = NORMAL;
  }
  updateView();
}

void VeButton::touchHandler(rt::Event& e) {
  const std::string_view type = e.type();
  if (type == rt::TouchEvent::TOUCH_BEGIN) {
    playSound(sound_click);
    _status = DOWN;
  } else if (type == rt::TouchEvent::TOUCH_END) {
    _status = HOVER;
  }
  updateView();
}

void VeButton::updateView() {
  if (!_enabled) {
    setMouseEnabled(false);
    _status = DISABLED;
  } else {
    setMouseEnabled(true);
    if (_selected && !img_selected) _status = SELECTED;
  }
  if (img_selected) img_selected->setVisible(_selected);
  if (text_text) {
    const int32_t shift = _status == DOWN ? textFloat : 0;
    text_text->setX(originTextX + shift);
    text_text->setY(originTextY + shift);
  }
  gotoStatus();
  if (text_text) {
    // The frame change may have brought a new label part.
    rt::Ref<rt::DisplayObjectContainer> art = skinAsContainer();
    if (art) {
      if (auto* label = dynamic_cast<rt::TextField*>(art->getChildByName("text_text")))
        text_text = rt::ref(label);
    }
    // Writing the text shown again would only lay it out again.
    if (text_text->text() != inText) text_text->setText(inText);
  }
}

void VeButton::gotoStatus() {
  auto it = frameMap.find(_status);
  if (mc_bg && it != frameMap.end()) mc_bg->gotoAndStop(it->second);
}

void VeButton::setText(const std::string& s) {
  if (!text_text) return;
  inText = s;
  text_text->setText(s);
  updateView();
}

void VeButton::setTip(const std::string& s) {
  common::center::TipCenter& tips = *common::center::TipCenter::getInstance();
  if (s.empty()) {
    if (hasTip) tips.remove(*this);
    hasTip = false;
    return;
  }
  if (hasTip) tips.remove(*this);
  hasTip = true;
  tips.registTextTip(*this, s);
}

void VeButton::setEnabled(bool v) {
  if (v == _enabled) return;
  if (v) _status = NORMAL;
  _enabled = v;
  updateView();
}

void VeButton::setSelected(bool v) {
  if (v == _selected) return;
  if (!v) _status = NORMAL;
  _selected = v;
  updateView();
}

VeButton& VeButton::onClick(const rt::Fn& func, bool remove) {
  const char* type =
      SysSetting::buttonUseTouchEvent ? rt::TouchEvent::TOUCH_TAP : rt::MouseEvent::CLICK;
  if (remove)
    removeEventListener(type, func);
  else
    addEventListener(type, func);
  return *this;
}

void VeButton::switchSelectStatus(const rt::Value&) {
  setSelected(!_selected);
}

void VeButton::swiButtonHandler(rt::Event& e) {
  if (auto* button = dynamic_cast<VeButton*>(e.target())) button->setSelected(!button->selected());
}

void VeButton::reset() {
  if (text_text) {
    inText.clear();
    text_text->setText("");
  }
  setVisible(true);
  setEnabled(true);
  setSelected(false);
  if (hasTip) setTip("");
}

void VeButton::dispose() {
  if (hasTip) common::center::TipCenter::getInstance()->remove(*this);
  hasTip = false;
  UIComponent::dispose();
}

void VeButton::playSound(const std::string& name) const {
  if (!name.empty() && playSoundHook) playSoundHook(name, sound_volume);
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<VeButton>()
        .base<UIComponent>()
        .field("text_text", &VeButton::text_text)
        .field("mc_bg", &VeButton::mc_bg)
        .field("img_selected", &VeButton::img_selected)
        .field("textFloat", &VeButton::textFloat)
        .field("sound_click", &VeButton::sound_click)
        .field("sound_hover", &VeButton::sound_hover)
        .field("sound_volume", &VeButton::sound_volume)
        .field("inText", &VeButton::inText)
        .field("hasTip", &VeButton::hasTip)
        .property("enabled", &VeButton::enabled, &VeButton::setEnabled)
        .property("selected", &VeButton::selected, &VeButton::setSelected);
}  // namespace

}  // namespace vfw::ui::controls
