// A pop-up panel that fades in when shown and out when closed, on the runtime's tweens. It takes
// input when the fade-in ends and disposes of itself when the fade-out ends. A time of 0 shows or
// closes at once, with the same events in the same order. Every show and close stops the fade in
// progress first, so a panel popped again while it fades out is not disposed by the old fade.
#pragma once

#include "common/view/BasePopPanel.h"
#include "rt/tween/Tween.h"

namespace common::view {

class AlphaPopPanel : public BasePopPanel {
 public:
  // A negative time stands for alphaPopPanelTime of SysSetting (seconds).
  explicit AlphaPopPanel(double showTime = -1, double hideTime = -1);

  // Fade-in and fade-out times in seconds.
  double panelShowTime;
  double panelHideTime;
  // The fade in progress, if any. The tweens hold it while it runs (and it holds the panel), so
  // the panel keeps only a weak handle.
  rt::Weak<rt::Tween> showTweenTemp;

  // From alpha 0, fades to 1 over the show time and then takes input ("showin" at once,
  // "showinend" at the end); with a show time of 0 both events are sent at once.
  void showIn() override;
  // Stops taking input ("showout" at once), fades to 0 over the hide time, then "showoutend" and
  // disposal; with a hide time of 0 all of it at once.
  void showOut() override;
  // Stops the fade in progress (its end never reaches a disposed panel), then disposes.
  void dispose() override;

 protected:
  // Stops the fade in progress, without its end.
  void stopFade();

 private:
  // Starts a linear fade of alpha to `to` over `seconds`, ending in `end`.
  void fade(double to, double seconds, void (AlphaPopPanel::*end)());
  void fadeInEnded();
  void fadeOutEnded();
};

}  // namespace common::view
