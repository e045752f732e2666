// The lighter: hover and press tints that keep the object's opacity, a clear that restores it,
// objects with an `enabled` flag that is off left untinted, and removal.
#include "vfw/ui/controls/TouchLighter.h"

#include <gtest/gtest.h>

#include "common/utils/MobiTools.h"
#include "rt/core/ClassBuilder.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/Sprite.h"
#include "rt/display/TouchEvent.h"
#include "rt/loop/Runtime.h"

namespace vfw::ui::controls {
namespace {

// A sprite with an `enabled` flag, as buttons have.
class Switchable : public rt::Sprite {
 public:
  bool enabled() const { return m_enabled; }
  void setEnabled(bool v) { m_enabled = v; }

 private:
  bool m_enabled = true;
};
// The lighter cannot know this local type, so the flag has to be found by its registered name.
// Without this entry the object would count as one that has no flag.
const rt::ClassRegistration registration = rt::describe<Switchable>().base<rt::Sprite>().property(
    "enabled", &Switchable::enabled, &Switchable::setEnabled);

struct LighterScene : ::testing::Test {
  // The flag is static and outlives a test. It is set to 0 here for mouse handling, and the
  // destructor puts it back to -1 so that other tests do not inherit the choice.
  LighterScene() { common::utils::MobiTools::_isMobi = 0; }
  ~LighterScene() override { common::utils::MobiTools::_isMobi = -1; }
  void send(rt::DisplayObject& target, const char* type) {
    target.dispatchEvent(rt::make<rt::MouseEvent>(type));
  }
  rt::Runtime runtime;
  rt::Ref<TouchLighter> lighter = rt::make<TouchLighter>();
  rt::Ref<Switchable> target = rt::make<Switchable>();
};

// The steps build on each other: 20 over the object, 35 while pressed, back to 20 on release
// because the pointer is still over it, and 0 on leaving. Each tint replaces the last, so a press
// gives 35 and not 55. The opacity is lowered after setDisplay(), so the tint has to keep the
// current value.
TEST_F(LighterScene, HoverAndPressTintBy20And35KeepingTheOpacity) {
  lighter->setDisplay(*target);
  target->setAlpha(0.5);
  struct Step {
    const char* type;
    double offset;
  };
  for (Step s : {Step{rt::MouseEvent::MOUSE_OVER, 20}, Step{rt::MouseEvent::MOUSE_DOWN, 35},
                 Step{rt::MouseEvent::MOUSE_UP, 20}, Step{rt::MouseEvent::MOUSE_OUT, 0}}) {
    SCOPED_TRACE(s.type);
    send(*target, s.type);
    EXPECT_EQ(target->colorTransform().redOffset, s.offset);
    EXPECT_EQ(target->colorTransform().blueOffset, s.offset);
    EXPECT_DOUBLE_EQ(target->alpha(), 0.5);
  }
}

// The hover tint of 20 is applied while the object is enabled. The press after disabling leaves it
// at 20 instead of raising it to 35, but leaving must still clear it, or a button disabled under
// the pointer would stay lit.
TEST_F(LighterScene, ADisabledObjectIsNotTintedButIsStillCleared) {
  lighter->setDisplay(*target);
  send(*target, rt::MouseEvent::MOUSE_OVER);
  target->setEnabled(false);
  send(*target, rt::MouseEvent::MOUSE_DOWN);
  EXPECT_EQ(target->colorTransform().redOffset, 20);
  send(*target, rt::MouseEvent::MOUSE_OUT);
  EXPECT_TRUE(target->colorTransform().isIdentity());
}

TEST_F(LighterScene, OnAPhoneItFollowsTouchesAndRemovalDropsItsHandlers) {
  // Set before setDisplay(), which picks mouse or touch handlers when the object is added.
  common::utils::MobiTools::_isMobi = 1;
  lighter->setDisplay(*target);
  EXPECT_FALSE(target->hasEventListener(rt::MouseEvent::MOUSE_OVER));
  target->dispatchEvent(rt::make<rt::TouchEvent>(rt::TouchEvent::TOUCH_BEGIN));
  EXPECT_EQ(target->colorTransform().greenOffset, 35);
  target->setAlpha(0.4);
  lighter->removeDisplay(*target);
  EXPECT_TRUE(target->colorTransform().isIdentity()) << "opacity back to full as well";
  EXPECT_FALSE(target->hasEventListener(rt::TouchEvent::TOUCH_OUT));
}

}  // namespace
}  // namespace vfw::ui::controls
