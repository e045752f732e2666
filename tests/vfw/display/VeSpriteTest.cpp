// The display base: its listener book, moves, bounded dragging and disposal.
#include "vfw/display/VeSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/display/InputRouter.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"

namespace vfw::display {
namespace {

// Counts the calls of a listener per phase it was reached in.
struct Counter {
  int capture = 0;
  int bubble = 0;
  // Every phase other than capturing, the target phase included, counts as bubble. The lambda
  // holds the address of this Counter, so a copied Counter would still count into the original.
  rt::Fn fn = [this](rt::Event& e) {
    (e.eventPhase() == rt::Event::Phase::Capturing ? capture : bubble)++;
  };
};

// A child under `parent` so that events sent to it reach `parent` in both phases.
struct PhaseScene : ::testing::Test {
  // Declared first so that it is destroyed last, after the display objects below.
  rt::Runtime runtime;
  rt::Ref<VeSprite> parent = rt::make<VeSprite>();
  rt::Ref<rt::Sprite> child = rt::make<rt::Sprite>();
  Counter counter;
  void SetUp() override { parent->addChild(child); }
  // Sends a bubbling event of the type to the child.
  void send(const char* type) { child->dispatchEvent(rt::make<rt::Event>(type, true)); }
};

TEST_F(PhaseScene, OneRecordPerTypeAndListenerAndRemoveAllDropsBothPhases) {
  parent->addEventListener("a", counter.fn);
  parent->addEventListener("a", counter.fn);
  // Type and listener alone identify a record, so this capture registration with its own priority
  // joins the existing one. With "b" that makes two records from four calls.
  parent->addEventListener("a", counter.fn, true, 5, true);
  parent->addEventListener("b", counter.fn);
  EXPECT_EQ(parent->recordCount(), 2u);
  EXPECT_TRUE(parent->hasRecord("a", counter.fn));
  send("a");
  // One event gives one call per phase, so the repeated bubbling registration did not add a second
  // call.
  EXPECT_EQ(counter.capture, 1);
  EXPECT_EQ(counter.bubble, 1);

  // One record has to clear both phases here; the counts staying at 1 after the next two events
  // show that it did.
  parent->removeAllEventListener();
  EXPECT_EQ(parent->recordCount(), 0u);
  send("a");
  send("b");
  EXPECT_EQ(counter.capture, 1);
  EXPECT_EQ(counter.bubble, 1);
  EXPECT_FALSE(parent->hasEventListener("a"));
}

TEST_F(PhaseScene, RemovingOnePhaseForgetsTheRecordSoTheOtherPhaseSurvivesRemoveAll) {
  parent->addEventListener("a", counter.fn);
  parent->addEventListener("a", counter.fn, true);
  // Only the bubbling registration is named, yet the whole record goes. The removal of all
  // listeners that follows works from the records and therefore finds nothing to drop.
  parent->removeEventListener("a", counter.fn);
  EXPECT_FALSE(parent->hasRecord("a", counter.fn));
  parent->removeAllEventListener();
  send("a");
  EXPECT_EQ(counter.capture, 1) << "the unrecorded capture registration stays";
  EXPECT_EQ(counter.bubble, 0);
}

TEST_F(PhaseScene, RemoveEventTypeDropsOnlyTheTargetAndBubblingPhaseOfThatType) {
  Counter other;
  parent->addEventListener("a", counter.fn);
  parent->addEventListener("a", counter.fn, true);
  parent->addEventListener("b", other.fn);
  // The record is forgotten although the capture registration is still active, which is why the
  // capture count below reaches 1.
  parent->removeEventType("a");
  EXPECT_FALSE(parent->hasRecord("a", counter.fn));
  EXPECT_TRUE(parent->hasRecord("b", other.fn));
  send("a");
  send("b");
  EXPECT_EQ(counter.capture, 1);
  EXPECT_EQ(counter.bubble, 0);
  EXPECT_EQ(other.bubble, 1);
}

TEST_F(PhaseScene, RegistrationsThroughABaseReferenceReachTheBook) {
  // Calls through the base type must reach the overrides of VeSprite; otherwise the listener would
  // be active but missing from the book.
  rt::EventDispatcher& base = *parent;
  base.addEventListener("a", counter.fn, true);
  EXPECT_TRUE(parent->hasRecord("a", counter.fn));
  base.removeEventListener("a", counter.fn, true);
  EXPECT_EQ(parent->recordCount(), 0u);
}

// Its removal of one listener also unregisters the other, so the book changes under the walk.
class PairedRemoval : public VeSprite {
 public:
  rt::Fn first = [] {};
  rt::Fn second = [] {};
  void removeEventListener(std::string_view type, const rt::Fn& listener,
                           bool useCapture) override {
    VeSprite::removeEventListener(type, listener, useCapture);
    // The nested removal names the base version directly, so it takes out just this one extra
    // record.
    if (listener == first) VeSprite::removeEventListener(type, second, useCapture);
  }
};

TEST(VeSpriteBook, RemoveAllWalksACopyOfTheBook) {
  auto sprite = rt::make<PairedRemoval>();
  // This gives four records in two pairs. Removing ("a", first) also takes ("a", second), so a
  // copied list still names a record that is already gone, and removing it again must do no harm.
  for (const char* type : {"a", "b"}) {
    sprite->addEventListener(type, sprite->first);
    sprite->addEventListener(type, sprite->second);
  }
  sprite->removeAllEventListener();
  EXPECT_EQ(sprite->recordCount(), 0u);
  EXPECT_FALSE(sprite->hasEventListener("a") || sprite->hasEventListener("b"));
}

// Registers its own member on itself, and on its child, as components do.
class SelfListening : public VeSprite {
 public:
  rt::Ref<VeSprite> button = rt::make<VeSprite>();
  int clicks = 0;
  SelfListening() {
    // A strong binding here would form a cycle from the sprite to its listener and back. The next
    // one would form a longer cycle through the button, which the sprite owns.
    addEventListener("ping", rt::Fn(this, &SelfListening::onPing));
    button->addEventListener("click", rt::Fn(this, &SelfListening::onPing));
    addChild(button);
  }
  void onPing() { ++clicks; }
};

TEST(VeSpriteBook, OwnRegistrationsKeepNeitherTheSpriteNorItsChildrenAlive) {
  auto sprite = rt::make<SelfListening>();
  rt::Weak<SelfListening> weakSprite = sprite;
  rt::Weak<VeSprite> weakButton = sprite->button;
  sprite->dispatchEvent(rt::make<rt::Event>("ping"));
  sprite->button->dispatchEvent(rt::make<rt::Event>("click"));
  // One "ping" and one "click" make 2, so bindings held weakly are still called while their owner
  // lives.
  EXPECT_EQ(sprite->clicks, 2);
  // The weakly held bindings still match the strong ones.
  EXPECT_TRUE(sprite->hasRecord("ping", rt::Fn(sprite.get(), &SelfListening::onPing)));
  // This drops the last outside reference; either cycle would keep both objects alive and fail the
  // checks below.
  sprite = nullptr;
  EXPECT_TRUE(weakSprite.expired());
  EXPECT_TRUE(weakButton.expired());
}

TEST(VeSpriteBook, ListenersOfOtherOwnersStayStrong) {
  auto sprite = rt::make<VeSprite>();
  auto target = rt::make<rt::EventDispatcher>();
  rt::Weak<rt::EventDispatcher> weakTarget = target;
  // A non-display owner is held as it was given.
  sprite->addEventListener("x", rt::Fn(target.get(), &rt::EventDispatcher::removeAllListeners));
  // From here the sprite's listener is the only thing that keeps the target alive, until the
  // listener is removed.
  target = nullptr;
  EXPECT_FALSE(weakTarget.expired());
  sprite->removeAllEventListener();
  EXPECT_TRUE(weakTarget.expired());
}

struct OnStage : ::testing::Test {
  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(400, 400);
  rt::Ref<rt::Sprite> holder = rt::make<rt::Sprite>();
  rt::Ref<VeSprite> sprite = rt::make<VeSprite>();
  void SetUp() override {
    // The offset makes stage and holder coordinates differ, so a missing conversion shows: stage
    // (70, 40) is (20, 20) in the holder.
    holder->setX(50);
    holder->setY(20);
    holder->addChild(sprite);
    stage->addChild(holder);
  }
  void pointerTo(double x, double y) { stage->input().pointerMove(x, y); }
  rt::Point position() const { return {sprite->x(), sprite->y()}; }
};

TEST_F(OnStage, MovesRelativeAbsoluteGlobalAndTowardsATarget) {
  // Relative moves add up from (0, 0): 3 + 1 = 4 and 4 + 1 = 5.
  sprite->move(3, 4);
  sprite->move(1, 1);
  EXPECT_EQ(position(), (rt::Point{4, 5}));
  holder->setScaleX(2);
  // The stage point is converted into the scaled holder: (150 - 50) / 2 = 50 and (120 - 20) / 1 =
  // 100.
  sprite->moveToGlobal(150, 120);
  EXPECT_EQ(position(), (rt::Point{50, 100}));
  holder->removeChild(*sprite);
  sprite->moveToGlobal(150, 120);
  EXPECT_EQ(position(), (rt::Point{150, 120})) << "off the stage the point is taken as it is";

  auto target = rt::make<rt::Sprite>();
  target->setX(10);
  sprite->moveTo(0, 0);
  sprite->moveToTarget(*target, 4, 0, 3);  // towards (10, 3): 4 of its 10.44 pixels
  EXPECT_NEAR(sprite->x(), 4 * 10 / std::hypot(10, 3), 1e-12);
  EXPECT_NEAR(sprite->y(), 4 * 3 / std::hypot(10, 3), 1e-12);
  // The step is longer than the 6.44 pixels left, so the sprite lands on the point instead of
  // passing it.
  sprite->moveToTarget(*target, 100, 0, 3);
  EXPECT_EQ(position(), (rt::Point{10, 3}));
  sprite->setScale(0.5);
  EXPECT_EQ(sprite->scaleX(), 0.5);
  EXPECT_EQ(sprite->scaleY(), 0.5);
}

TEST_F(OnStage, DraggingKeepsThePointerOffsetAndStaysInsideNormalisedBounds) {
  sprite->moveTo(10, 10);
  pointerTo(70, 40);  // (20, 20) in the holder
  // Negative extents run left and up from the corner: x from 100 back to 0 and y from 50 back to
  // 0. Clamping needs them in ascending order.
  rt::Rectangle bounds{100, 50, -100, -50};
  sprite->startMoveDrag(false, &bounds);
  EXPECT_EQ(bounds, (rt::Rectangle{0, 0, 100, 50})) << "normalised in the caller's rectangle";
  // The offset is the sprite's position minus the pointer's, 10 - 20 = -10 on both axes, so the
  // sprite does not jump when the drag starts.
  EXPECT_EQ(sprite->dragX, -10);
  EXPECT_EQ(sprite->dragY, -10);

  struct Case {
    double stageX, stageY;
    rt::Point expected;
  };
  // Each result is the pointer in the holder plus (-10, -10), then clamped. Stage (160, 10) is
  // (110, -10) in the holder, becomes (100, -20) and is clamped to (100, 0).
  const Case cases[] = {
      {100, 60, {40, 30}},    // inside: pointer in the holder plus the offset
      {0, 0, {0, 0}},         // above and left of the box
      {500, 500, {100, 50}},  // below and right of it
      {160, 10, {100, 0}},    // right and above
  };
  for (const Case& c : cases) {
    pointerTo(c.stageX, c.stageY);
    EXPECT_EQ(position(), c.expected) << c.stageX << "," << c.stageY;
  }
  // Once stopped, the sprite keeps the last clamped position whatever the pointer does.
  sprite->stopMoveDrag();
  pointerTo(100, 60);
  EXPECT_EQ(position(), (rt::Point{100, 0}));
}

TEST_F(OnStage, DragOffsetsFromTheLocks) {
  pointerTo(70, 40);
  sprite->startMoveDrag(true, nullptr, 7, 8);
  EXPECT_EQ(sprite->dragX, 0) << "lockCenter wins";
  // Starting again without a stop replaces the offsets. One non-zero lock is enough for both to be
  // taken as given: dragY is 0, not the pointer offset 0 - 20 = -20.
  sprite->startMoveDrag(false, nullptr, 7, 0);
  EXPECT_EQ(sprite->dragX, 7);
  EXPECT_EQ(sprite->dragY, 0);
  pointerTo(80, 40);
  // The x is (80 - 50) + 7 = 37 and the y is (40 - 20) + 0 = 20.
  EXPECT_EQ(position(), (rt::Point{37, 20}));
  // A single stop is enough after two starts, so the second start left no extra listener on the
  // stage.
  sprite->stopMoveDrag();
  EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_MOVE));
}

TEST_F(OnStage, OffTheStageStartDoesNothingAndStopLeavesARunningDragInPlace) {
  holder->removeChild(*sprite);
  rt::Rectangle bounds{10, 10, -10, 5};
  // The rectangle is normalised even though no drag begins: x becomes 10 - 10 = 0 and the width
  // 10, while y and height stay.
  sprite->startMoveDrag(false, &bounds);
  EXPECT_EQ(bounds, (rt::Rectangle{0, 10, 10, 5}));
  EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_MOVE));

  holder->addChild(sprite);
  sprite->startMoveDrag(true);
  holder->removeChild(*sprite);
  // Without a stage the stop does not end the drag, so the listener registered on the stage stays.
  sprite->stopMoveDrag();
  pointerTo(60, 30);
  EXPECT_EQ(position(), (rt::Point{0, 0})) << "no pointer-follow while off the stage";
  holder->addChild(sprite);
  pointerTo(60, 30);
  // With lockCenter the offset is 0, so the position is the pointer in the holder: 60 - 50 and 30
  // - 20.
  EXPECT_EQ(position(), (rt::Point{10, 10})) << "the drag continues back on the stage";
}

// Records the order in which it is disposed.
class Recorder : public VeSprite {
 public:
  // The log is borrowed, not owned, and must outlive every Recorder that writes to it.
  explicit Recorder(std::vector<std::string>* log) : m_log(log) {}
  void dispose() override {
    m_log->push_back(name());
    VeSprite::dispose();
  }

 private:
  std::vector<std::string>* m_log;
};

TEST_F(OnStage, DisposeDropsListenersLeavesTheParentAndDisposesDisposableChildren) {
  std::vector<std::string> log;
  // A plain sprite has no dispose of the VeSprite kind, so it shows what happens to children that
  // cannot be disposed.
  auto plain = rt::make<rt::Sprite>();
  sprite->addChild(plain);
  for (const char* name : {"first", "second"}) {
    auto child = rt::make<Recorder>(&log);
    child->setName(name);
    sprite->addChild(child);
  }
  Counter counter;
  sprite->addEventListener("a", counter.fn);
  sprite->addEventListener("a", counter.fn, true);
  sprite->dispose();
  EXPECT_EQ(sprite->parent(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(sprite->hasEventListener("a"));
  EXPECT_EQ(plain->parent(), sprite.get()) << "children are disposed, not removed";
}

TEST_F(OnStage, DisposingADragLeftRunningOffTheStageUnregistersFromThatStage) {
  sprite->startMoveDrag();
  // Once detached, the sprite can no longer reach the stage through its parents, so disposal
  // depends on the stage the drag started on.
  holder->removeChild(*sprite);
  sprite->stopMoveDrag();
  // Without this precondition the last check would also pass if the drag had already ended.
  ASSERT_TRUE(stage->hasEventListener(rt::MouseEvent::MOUSE_MOVE));
  sprite->dispose();
  EXPECT_FALSE(stage->hasEventListener(rt::MouseEvent::MOUSE_MOVE));
}

}  // namespace
}  // namespace vfw::display
