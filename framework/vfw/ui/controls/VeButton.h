// The framework's skinned push button. Its artwork is an animated clip (or holds one named
// "mc_bg") with one frame per state; the button follows the pointer or the touch through the
// states normal, hover and down, can be selected and disabled, moves its label while pressed,
// plays its click and hover sounds through the sound centre, can carry a text tip, and attaches
// click handlers to taps or clicks as the settings say.
//
// The label is rewritten with `inText` at every view update, after the frame change (a frame may
// bring a new label), so the artwork's own label text is never shown.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "rt/core/Event.h"
#include "rt/core/Fn.h"
#include "rt/display/MovieClip.h"
#include "rt/display/TextField.h"
#include "vfw/ui/UIComponent.h"

namespace vfw::ui::controls {

// A button's sound names and volume.
struct ButtonSounds {
  std::string sound_click;
  std::string sound_hover;
  double sound_volume = 1;
};

class VeButton : public UIComponent {
 public:
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* HOVER = "hover";
  static constexpr const char* DOWN = "down";
  static constexpr const char* SELECTED = "selected";
  static constexpr const char* DISABLED = "disabled";

  // Sound names and volume given to buttons skinned afterwards (when they differ from "" and 1).
  using Sounds = ButtonSounds;
  static inline Sounds classSounds;
  // Plays a sound by name at a volume: the sound centre's play operation, installed by the sound
  // centre. Until then buttons play nothing.
  static inline std::function<void(const std::string& name, double volume)> playSoundHook;

  explicit VeButton(rt::Ref<rt::DisplayObject> skin = nullptr, bool autoViewSize = true,
                    double w = 50, double h = 50);
  ~VeButton() override;

  // The label, the state clip and the selection mark, bound from the artwork's parts.
  rt::Ref<rt::TextField> text_text;
  rt::Ref<rt::MovieClip> mc_bg;
  rt::Ref<rt::DisplayObject> img_selected;
  // State name to frame (from 1), chosen by the state clip's frame count.
  std::map<std::string, int> frameMap;
  // How far the label moves right and down while pressed; its place when the skin was bound.
  int32_t textFloat = 0;
  int32_t originTextX = 0;
  int32_t originTextY = 0;
  // This button's sounds.
  std::string sound_click;
  std::string sound_hover;
  double sound_volume = 1;
  // The label text, written into the label after every state change.
  std::string inText;
  // A text tip is registered for this button.
  bool hasTip = false;

  void onSkinComplete() override;
  virtual void mouseHandler(rt::Event& e);
  virtual void touchHandler(rt::Event& e);
  // Applies the state: pointer input, selection mark, label place, frame and label text.
  virtual void updateView();
  // Shows the state's frame.
  virtual void gotoStatus();
  // With a label: keeps and shows the text. Without one: nothing.
  virtual void setText(const std::string& s);
  // "" unregisters the tip; any other text registers it as this button's one text tip.
  virtual void setTip(const std::string& s = "");
  virtual bool enabled() const { return _enabled; }
  virtual void setEnabled(bool v);
  virtual bool selected() const { return _selected; }
  virtual void setSelected(bool v);
  virtual const std::string& status() const { return _status; }
  // Adds (or removes) a handler of taps when buttonUseTouchEvent is on, else of clicks; chainable.
  virtual VeButton& onClick(const rt::Fn& func, bool remove = false);
  // Flips `selected`; usable as an event handler.
  virtual void switchSelectStatus(const rt::Value& e = rt::Value());
  // Flips `selected` of the event's target button.
  static void swiButtonHandler(rt::Event& e);
  // Empties the label, shows the button, enables and deselects it and drops its tip.
  void reset() override;
  // Drops the tip, then disposes as a sprite does.
  void dispose() override;

 protected:
  std::string _status = NORMAL;
  bool _enabled = false;
  bool _selected = false;

  // Takes each class-level sound setting that differs from its default.
  void adoptSounds(const Sounds& settings);

 private:
  void playSound(const std::string& name) const;
};

}  // namespace vfw::ui::controls
