// Tips: delays by device, the direction table, following the pointer inside the stage, hiding on
// leaving, and the weak record table.
#include "common/driver/TipDriver.h"

#include <gtest/gtest.h>

#include "common/driver/StageDriver.h"
#include "common/driver/TipDirectionType.h"
#include "common/utils/MobiTools.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "vfw/utils/Caller.h"
#include "vfw/utils/core/Singleton.h"

namespace common::driver {
namespace {

using view::BaseTip;

// A filled w × h box at (x, y) in a new sprite.
rt::Ref<rt::Sprite> boxSprite(double x, double y, double w, double h) {
  auto s = rt::make<rt::Sprite>();
  s->graphics().beginFill(0x336699);
  s->graphics().drawRect(0, 0, w, h);
  s->setX(x);
  s->setY(y);
  return s;
}

// A tip of 60 × 20.
rt::Ref<BaseTip> sizedTip() {
  auto tip = rt::make<BaseTip>();
  tip->graphics().beginFill(0xFFFFFF);
  tip->graphics().drawRect(0, 0, 60, 20);
  return tip;
}

// An 800 × 600 stage installed in the stage driver, a tip layer that takes no pointer input, and a
// started tip driver on a desktop (or a phone, by `phone`).
class TipScene : public ::testing::Test {
 protected:
  TipScene() {
    // The device flag is static: 0 stands for a desktop and 1 for a phone here, and the destructor
    // sets it to -1 so that no choice carries over to other tests.
    StageDriver::startup(stage);
    utils::MobiTools::_isMobi = 0;
    // Tips appear close to the pointer. If their layer took input, a tip could cover its own
    // target and become what the pointer is over.
    layer->setMouseEnabled(false);
    layer->setMouseChildren(false);
    stage->addChild(layer);
    driver->startup(TipDirectionType::RIGHT_DOWN, layer);
  }
  ~TipScene() override {
    // A destructor body runs before the members are destroyed, so the singletons are dropped while
    // the runtime and the stage still exist.
    vfw::utils::core::Singleton::removeAll();
    StageDriver::stage = nullptr;
    utils::MobiTools::_isMobi = -1;
  }
  static void phone() { utils::MobiTools::_isMobi = 1; }
  // Puts a 100 × 40 target at (x, y) on the stage.
  rt::Ref<rt::Sprite> target(double x = 300, double y = 300) {
    auto t = boxSprite(x, y, 100, 40);
    stage->addChild(t);
    return t;
  }
  void pointer(double x, double y) { stage->input().pointerMove(x, y); }
  bool shown(const BaseTip& t) const { return t.parent() == layer.get(); }

  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(800, 600);
  rt::Ref<rt::Sprite> layer = rt::make<rt::Sprite>();
  // Fetched with the other members, before the constructor body installs the stage; the driver
  // gets its layer only from the startup call in that body.
  rt::Ref<TipDriver> driver = TipDriver::getInstance();
  rt::Ref<BaseTip> tip = sizedTip();
};

TEST_F(TipScene, TheDefaultDelayIs100MsOnADesktopAndNoneOnAPhoneWhereOtherDelaysStay) {
  struct Case {
    bool onPhone;
    int32_t delay;
    int64_t expectedWait;
  };
  // On a phone only the value 100 turns into no delay, while 150 stays 150. A negative delay on a
  // desktop shows the tip at once.
  const Case cases[] = {{false, 100, 100}, {true, 100, 0}, {true, 150, 150}, {false, -5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "phone " << c.onPhone << " delay " << c.delay);
    utils::MobiTools::_isMobi = c.onPhone ? 1 : 0;
    auto b = target();
    driver->regist(*b, tip, "hello", 0, false, true, c.delay);
    pointer(350, 320);
    // The tip must still be hidden one millisecond before the delay ends. Without a delay it shows
    // during the pointer move itself, with no time passing.
    if (c.expectedWait > 0) {
      runtime.advance(c.expectedWait - 1);
      EXPECT_FALSE(shown(*tip));
      runtime.advance(1);
    }
    EXPECT_TRUE(shown(*tip));
    EXPECT_EQ(tip->data().asString(), "hello");
    // Off the target, which spans 300 to 400 across and 300 to 340 down, so the tip hides.
    pointer(10, 10);
    EXPECT_FALSE(shown(*tip));
    driver->remove(*b);
    stage->removeChild(*b);
  }
}

TEST_F(TipScene, RegisteringAgainOverwritesTheRecord) {
  auto b = target();
  auto other = sizedTip();
  driver->regist(*b, tip, "first", 0, false, true, 300);
  driver->regist(*b, other, "second", 0, false, true, -1);
  pointer(350, 320);
  EXPECT_FALSE(shown(*tip));
  EXPECT_TRUE(shown(*other)) << "the second record's tip shows at once";
  EXPECT_EQ(other->data().asString(), "second");
}

TEST_F(TipScene, LeavingBeforeTheDelayCancelsEveryShowWaitingWithTheSameDelay) {
  auto a = target(0, 0), b = target(0, 100), c = target(0, 200);
  auto tipA = sizedTip(), tipB = sizedTip(), tipC = sizedTip();
  driver->regist(*a, tipA, "a");
  driver->regist(*b, tipB, "b");
  driver->regist(*c, tipC, "c", 0, false, true, 150);
  for (auto* t : {b.get(), c.get(), a.get()})
    t->dispatchEvent(rt::make<rt::MouseEvent>(rt::MouseEvent::ROLL_OVER, false));
  // Cancels the 100 ms wait that a and b have in common; c waits 150 ms and so still shows within
  // the 200 ms. The events are sent by hand because one pointer cannot be over three separate
  // targets at once.
  a->dispatchEvent(rt::make<rt::MouseEvent>(rt::MouseEvent::ROLL_OUT, false));
  runtime.advance(200);
  EXPECT_FALSE(shown(*tipA));
  EXPECT_FALSE(shown(*tipB)) << "b waited with the same 100 ms";
  EXPECT_TRUE(shown(*tipC));
}

TEST_F(TipScene, APointerTipStands14RightAnd22BelowThePointerFollowsItAndStaysInTheStage) {
  auto b = target(0, 0);
  b->setScaleX(8);  // 800 wide: the whole top of the stage
  driver->regist(*b, tip, "t", 0, false, true, 0);
  pointer(100, 10);
  ASSERT_TRUE(shown(*tip));
  EXPECT_DOUBLE_EQ(tip->x(), 114);
  EXPECT_DOUBLE_EQ(tip->y(), 32);
  pointer(150, 20);
  EXPECT_DOUBLE_EQ(tip->x(), 164);
  EXPECT_DOUBLE_EQ(tip->y(), 42);
  // 790 + 14 = 804 is beyond the limit of 800 - 60 = 740.
  pointer(790, 30);
  EXPECT_DOUBLE_EQ(tip->x(), 740) << "held within stage width - tip width";
  driver->hideTip(*b);
  // Moved while the tip is hidden, so the next show places it anew. 780 + 14 = 794 would put most
  // of the tip outside, so it goes to 800 - 60 - 10 = 730; following the pointer adds no such
  // margin, hence the 740 above.
  pointer(780, 20);
  driver->showTip(*b);
  EXPECT_DOUBLE_EQ(tip->x(), 730) << "placed 794 right, then kept 10 inside the 800 edge";
  EXPECT_DOUBLE_EQ(tip->y(), 42);
}

TEST_F(TipScene, TheDirectionTableFromATargetsOrigin) {
  // The offsets count from the target's origin. Centred ones are half the difference in size: UP
  // and DOWN stand (100 - 60) / 2 = 20 across, LEFT and RIGHT (40 - 20) / 2 = 10 down. MOBI_UP to
  // MOBI_UP4 go 25 higher at each step, and 13, which has no rule of its own, puts the tip on the
  // origin.
  struct Case {
    int32_t direction;
    double dx, dy;
  };
  // A 100 × 40 target, a 60 × 20 tip, space 10.
  const Case cases[] = {
      {TipDirectionType::NORMAL, 14, 22},
      {TipDirectionType::RIGHT_DOWN, 14, 22},
      {TipDirectionType::UP, 20, -26},
      {TipDirectionType::DOWN, 20, 24},
      {TipDirectionType::LEFT, -66, 10},
      {TipDirectionType::RIGHT, 114, 10},
      {TipDirectionType::LEFT_UP_HALF, -66, -16},
      {TipDirectionType::LEFT_UP, -66, -30},
      {TipDirectionType::LEFT_DOWN, -66, -30},
      {TipDirectionType::RIGHT_UP, 14, -30},
      {TipDirectionType::MOBI_UP, 20, -55},
      {TipDirectionType::MOBI_UP2, 20, -80},
      {TipDirectionType::MOBI_UP3, 20, -105},
      {TipDirectionType::MOBI_UP4, 20, -130},
      {TipDirectionType::MOBI_UP5, 20, -130},
      {13, 0, 0},
  };
  // Far enough inside the stage that its edges change no result: the tip's x runs from 234 to 414
  // and its y from 170 to 324.
  auto b = target(300, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    // The flag after the direction is true here, so the tip stands by the target and not by the
    // pointer.
    driver->regist(*b, tip, "t", c.direction, true, true, 0);
    ASSERT_EQ(driver->showTip(*b), tip);
    EXPECT_DOUBLE_EQ(tip->x(), 300 + c.dx);
    EXPECT_DOUBLE_EQ(tip->y(), 300 + c.dy);
    driver->hideTip(*b);
  }
}

TEST_F(TipScene, ATargetLeavingTheStageHidesItsTip) {
  auto b = target();
  driver->regist(*b, tip, "t", 0, false, true, 0);
  EXPECT_FALSE(driver->isOnTip(*b));
  pointer(350, 320);
  EXPECT_TRUE(driver->isOnTip(*b));
  // No pointer move follows; the removal alone has to hide the tip and clear the current one.
  stage->removeChild(*b);
  EXPECT_FALSE(shown(*tip));
  EXPECT_FALSE(driver->isOnTip(*b));
  EXPECT_EQ(driver->currentTip(), nullptr);
}

TEST_F(TipScene, RemovingTheShownTargetHidesItsTipAndShowingAnotherHidesTheFirst) {
  auto a = target(0, 0), b = target(0, 100);
  auto other = sizedTip();
  driver->regist(*a, tip, "a", 0, false, true, 0);
  driver->regist(*b, other, "b", 0, false, true, 0);
  driver->showTip(*a);
  driver->showTip(*b);
  EXPECT_FALSE(shown(*tip));
  EXPECT_TRUE(shown(*other));
  EXPECT_EQ(driver->hideTip(*a), nullptr) << "a's tip is not the one shown";
  EXPECT_TRUE(shown(*other));

  // Dropping the record also hides the tip on show and takes the roll-over and removal listeners
  // off the target.
  driver->remove(*b);
  EXPECT_FALSE(shown(*other));
  EXPECT_FALSE(b->hasEventListener(rt::MouseEvent::ROLL_OVER));
  EXPECT_FALSE(b->hasEventListener(rt::Event::REMOVED_FROM_STAGE));
  EXPECT_EQ(driver->showTip(*b), nullptr);
}

TEST_F(TipScene, TheTableDoesNotKeepTargetsAlive) {
  rt::Weak<rt::Sprite> watched;
  {
    auto b = target();
    watched = b;
    driver->regist(*b, tip, "t");
    pointer(350, 320);
    stage->removeChild(*b);
    pointer(5, 590);
  }
  // Outlasts the 100 ms wait begun by the roll-over, so a waiting show cannot be what holds the
  // target.
  runtime.advance(200);
  EXPECT_TRUE(watched.expired());
  // The new sprite may get the address of the old one, and the lookup must not mistake it for that
  // target.
  auto fresh = target();
  EXPECT_EQ(driver->showTip(*fresh), nullptr) << "a new object has no record";
}

TEST(TipDriverStartup, ShowingATipBeforeStartupFails) {
  rt::Runtime runtime;
  // Without the fixture nothing has called startup, so the driver has no layer for the tip and
  // tipIn throws.
  auto driver = TipDriver::getInstance();
  auto tip = sizedTip();
  try {
    driver->tipIn(*tip);
    ADD_FAILURE() << "no error";
  } catch (const rt::Error& e) {
    EXPECT_EQ(e.message(), "需要先开启Tip功能");
  }
  vfw::utils::core::Singleton::removeAll();
}

}  // namespace
}  // namespace common::driver
