/*
 * Authors a complete rabbit clip on the clip it is given: frame count, sky, meadow, hopping poses
 * and the closing script. It is meant for a clip under construction, since it sets the total
 * frames before laying anything on them.
 */
#include "ui/RabbitArt.h"

#include <cmath>

#include "ClipArt.h"
#include "rt/core/Event.h"
#include "rt/display/Artwork.h"

namespace ui {

void authorRabbitClip(rt::MovieClip& clip, int lastFrame, const RabbitColors& colors) {
  clip.setTotalFrames(lastFrame);
  clipart::addBackdrop(clip, colors.sky);
  clip.addTimelineChild(rt::art::shape("meadow",
                                       [](rt::Graphics& g) {
                                         g.beginFill(0x5E9E4A);
                                         g.drawRect(0, 200, 240, 40);
                                         g.endFill();
                                       }),
                        1, lastFrame);
  // Three hops from left to right, ten poses.
  clipart::addMotion(clip, "rabbit", 1, lastFrame, 10, [colors](rt::Graphics& g, double t) {
    const double x = clipart::mix(40, 200, t);
    // The absolute sine over three half turns makes the hops. t steps by 1/9, so poses 0, 3, 6 and
    // 9 touch the ground and those between rise about 52 of the 60 pixels.
    const double y = 180 - 60 * std::fabs(std::sin(t * 3 * 3.14159));
    g.beginFill(colors.fur);
    g.drawEllipse(x - 26, y - 20, 52, 40);
    g.drawCircle(x + 18, y - 26, 16);
    g.beginFill(colors.ear);
    g.drawEllipse(x + 10, y - 72, 10, 40);
    g.drawEllipse(x + 22, y - 70, 10, 38);
    g.beginFill(0x222222);
    g.drawCircle(x + 24, y - 30, 3);
    g.endFill();
  });
  // The script keeps a bare pointer, so it must not run after the clip is gone.
  rt::MovieClip* self = &clip;
  clip.addFrameScript(lastFrame, [self] {
    clipart::send(*self, rt::Event::COMPLETE);
    self->stop();
  });
}

}  // namespace ui
