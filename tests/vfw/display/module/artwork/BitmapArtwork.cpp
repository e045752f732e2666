// An artwork module for the bitmap cache's tests: a two-frame clip class and a picture class.
#include "rt/core/ClassBuilder.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Shape.h"
#include "rt/gfx/BitmapData.h"
#include "rt/module/ModuleContext.h"

namespace bitmapartwork {

class Blink : public rt::MovieClip {
 public:
  Blink() {
    setTotalFrames(2);
    for (int frame = 1; frame <= 2; ++frame) {
      auto shape = rt::make<rt::Shape>();
      shape->graphics().beginFill(frame == 1 ? 0xFF0000 : 0x0000FF);
      shape->graphics().drawRect(0, 0, 8 * frame, 8);
      addTimelineChild(shape, frame, frame);
    }
  }
};

class Picture : public rt::BitmapData {
 public:
  Picture() : rt::BitmapData(5, 3, true, 0xFF445566) {}
};

// The module's root object.
class Root : public rt::Object {};

namespace {
const rt::ClassRegistration blink =
    rt::describe<Blink>("bitmapartwork::Blink").base<rt::MovieClip>();
const rt::ClassRegistration picture =
    rt::describe<Picture>("bitmapartwork::Picture").base<rt::BitmapData>();
}  // namespace

}  // namespace bitmapartwork

extern "C" rt::Object* kel_module_main(rt::ModuleContext&) {
  return rt::make<bitmapartwork::Root>().leak();
}
