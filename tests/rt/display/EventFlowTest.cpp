// Tree events, dispatch phases and pointer routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/core/KeyboardEvent.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MouseEvent.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TouchEvent.h"
#include "rt/loop/Runtime.h"

using namespace rt;

namespace {

// Builds a named sprite with a filled rectangle at its own origin, then moves it by x and y. The
// fill gives the pointer tests something to hit, and the coordinates are relative to whichever
// parent the sprite is added to.
Ref<Sprite> box(const std::string& name, double x, double y, double w, double h) {
  auto s = make<Sprite>();
  s->setName(name);
  s->graphics().beginFill(0);
  s->graphics().drawRect(0, 0, w, h);
  s->setX(x);
  s->setY(y);
  return s;
}

// Collects one line per listener call in call order, so that a test can compare the whole
// sequence. The listeners keep a plain pointer to the log and a reference to the watched object,
// so both must outlive any dispatch that reaches them.
struct Log {
  std::vector<std::string> lines;
  // Records "<type>@<current target name>" for each event of the types on the objects.
  void watch(DisplayObject& o, std::initializer_list<const char*> types, bool capture = false) {
    for (const char* t : types)
      o.addEventListener(
          t,
          [this, &o, capture](Event& e) {
            // The name is that of the object listened on, not of the event's target, so a bubbling
            // event leaves one line for each watched object it passes.
            lines.push_back(std::string(capture ? "capture:" : "") + e.type() + "@" + o.name());
          },
          capture);
  }
};

// A 200 by 200 stage with outer covering 0,0 to 100,100, inner inside it from 10,10 to 30,30, and
// other apart from both from 120,0 to 170,50. The pointer positions in the tests are picked from
// these areas. The runtime is declared first, so it is built before the display objects and
// destroyed after them.
struct StageScene : ::testing::Test {
  Runtime runtime;
  Ref<Stage> stage = make<Stage>(200, 200);
  Ref<Sprite> outer = box("outer", 0, 0, 100, 100);
  Ref<Sprite> inner = box("inner", 10, 10, 20, 20);
  Ref<Sprite> other = box("other", 120, 0, 50, 50);
  Log log;
  void SetUp() override {
    stage->setName("stage");
    outer->addChild(inner);
    stage->addChild(outer);
    stage->addChild(other);
  }
};

}  // namespace

TEST_F(StageScene, EventsTravelCaptureTargetBubble) {
  for (DisplayObject* o :
       {static_cast<DisplayObject*>(stage.get()), static_cast<DisplayObject*>(outer.get()),
        static_cast<DisplayObject*>(inner.get())}) {
    log.watch(*o, {"ping"}, true);
    log.watch(*o, {"ping"});
  }
  // Capture listeners run from the stage down to the target's parent, then the target's plain
  // listeners, then those of the ancestors going up. The target's own capture listener does not
  // run, so inner appears once.
  inner->dispatchEvent(make<Event>("ping", true));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"capture:ping@stage", "capture:ping@outer",
                                                 "ping@inner", "ping@outer", "ping@stage"}));
  log.lines.clear();
  outer->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
  // An event that does not bubble still passes the capture listeners on its way down. The listener
  // just added to outer is not a capture one, so it plays no part here.
  inner->dispatchEvent(make<Event>("ping", false));
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"capture:ping@stage", "capture:ping@outer", "ping@inner"}));
  log.lines.clear();
  inner->dispatchEvent(make<Event>("ping", true));
  // The logging listener on outer was added before the stopping one and has already run, so its
  // line is the last and the stage gets none.
  EXPECT_EQ(log.lines.back(), "ping@outer");  // stopped after outer's listeners
}

TEST_F(StageScene, AddedAndRemovedEventsReachTheWholeSubtree) {
  auto branch = box("branch", 0, 0, 1, 1);
  auto leaf = box("leaf", 0, 0, 1, 1);
  // The leaf joins before the log starts watching, so its own added event is not among the
  // expected lines.
  branch->addChild(leaf);
  for (DisplayObject* o :
       {static_cast<DisplayObject*>(branch.get()), static_cast<DisplayObject*>(leaf.get())})
    log.watch(*o, {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE});
  inner->addChild(branch);
  EXPECT_EQ(branch->stage(), stage.get());
  EXPECT_EQ(leaf->stage(), stage.get());
  // The whole branch goes with inner. Both objects leave the stage, but neither logs removed,
  // because it is inner that was taken from its parent and branch still sits inside it.
  outer->removeChild(*inner);
  EXPECT_EQ(leaf->stage(), nullptr);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"added@branch", "addedToStage@branch", "addedToStage@leaf",
                                      "removedFromStage@branch", "removedFromStage@leaf"}));
}

// A listener that takes a reference to an event may read it long after the dispatch, so a later
// send must not reuse that object. Adding first, second and first again gives three kept events,
// which must be distinct and still name their own targets.
TEST_F(StageScene, AnEventThatAListenerKeepsStaysAsItWasThroughLaterSends) {
  std::vector<Ref<Event>> kept;
  auto first = box("first", 0, 0, 1, 1), second = box("second", 0, 0, 1, 1);
  for (Sprite* o : {first.get(), second.get()})
    o->addEventListener(Event::ADDED_TO_STAGE, [&](Event& e) { kept.push_back(rt::ref(&e)); });
  stage->addChild(first);
  stage->addChild(second);
  stage->removeChild(*first);
  stage->addChild(first);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_NE(kept[0], kept[1]);
  EXPECT_NE(kept[1], kept[2]);
  EXPECT_EQ(kept[0]->target(), first.get());
  EXPECT_EQ(kept[1]->target(), second.get());
  for (const Ref<Event>& e : kept) EXPECT_EQ(e->type(), Event::ADDED_TO_STAGE);
}

TEST(Containers, OrderAndErrors) {
  auto c = make<Sprite>();
  auto a = make<Shape>(), b = make<Shape>(), d = make<Shape>();
  a->setName("a");
  c->addChild(a);
  c->addChild(b);
  // The order becomes d, a, b.
  c->addChildAt(d, 0);
  EXPECT_EQ(c->getChildIndex(*d), 0);
  EXPECT_EQ(c->getChildByName("a"), a.get());
  // The index is the place d ends up in once it has been moved, so the order becomes a, b, d.
  c->setChildIndex(*d, 2);
  EXPECT_EQ(&c->getChildAt(2), d.get());
  c->addChild(a);  // re-adding moves it to the top
  EXPECT_EQ(&c->getChildAt(2), a.get());
  // A container inside itself would turn the tree into a cycle, so it is refused.
  EXPECT_THROW(c->addChild(c), ArgumentError);
  EXPECT_THROW(c->getChildAt(3), RangeError);
  EXPECT_THROW(c->removeChild(*make<Shape>()), ArgumentError);
  auto other = make<Sprite>();
  // An object has one parent at a time: adding b here takes it out of c, which keeps d and a.
  other->addChild(b);
  EXPECT_EQ(c->numChildren(), 2);
  EXPECT_EQ(b->parent(), other.get());
  EXPECT_TRUE(c->contains(a.get()));
  EXPECT_FALSE(c->contains(b.get()));
}

TEST(Containers, ReorderChildrenMovesEveryChildInOnePassAndRefusesANonPermutation) {
  auto c = make<Sprite>();
  std::vector<Ref<Shape>> kids;
  for (const char* name : {"a", "b", "c", "d"}) {
    kids.push_back(make<Shape>());
    kids.back()->setName(name);
    c->addChild(kids.back());
  }
  auto names = [&] {
    std::string out;
    for (const auto& child : c->children()) out += child->name();
    return out;
  };
  // Entry i gives the old index of the child that goes to place i, so 2, 0, 3, 1 turns abcd into
  // cadb. Reading it the other way round, as the new place of child i, would give bdac.
  const std::vector<size_t> order{2, 0, 3, 1};
  c->reorderChildren(order);
  EXPECT_EQ(names(), "cadb");
  for (const auto& kid : kids) EXPECT_EQ(kid->parent(), c.get());
  // In turn: one entry too few, 2 given twice with 3 left out, and an index past the last child.
  const std::vector<std::vector<size_t>> refused{{0, 1, 2}, {0, 1, 2, 2}, {0, 1, 2, 4}};
  for (const auto& bad : refused) {
    // The order has to be checked in full before the first child moves, or a bad entry near the
    // end would leave the children half rearranged.
    EXPECT_THROW(c->reorderChildren(bad), ArgumentError);
    EXPECT_EQ(names(), "cadb");  // nothing moved
  }
}

TEST_F(StageScene, RollOverAndOutFollowTheTree) {
  for (DisplayObject* o :
       {static_cast<DisplayObject*>(outer.get()), static_cast<DisplayObject*>(inner.get()),
        static_cast<DisplayObject*>(other.get())})
    log.watch(*o, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER,
                   MouseEvent::ROLL_OUT});
  stage->input().pointerMove(15, 15);  // onto inner, inside outer
  // Roll events come first, one for each object entered, from the outside in. The mouseOver is
  // sent to inner and bubbles, which is why outer logs it second.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"rollOver@outer", "rollOver@inner",
                                                 "mouseOver@inner", "mouseOver@outer"}));
  log.lines.clear();
  stage->input().pointerMove(50, 50);  // onto outer only
  // The pointer is still inside outer, so outer gets no rollOut. It does log the mouseOut bubbling
  // up from inner, and then a mouseOver of its own as the new target.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"mouseOut@inner", "mouseOut@outer",
                                                 "rollOut@inner", "mouseOver@outer"}));
  log.lines.clear();
  stage->input().pointerMove(130, 10);  // onto other
  // Now outer itself is left and gets its rollOut. The move before had already left inner, so
  // inner logs nothing.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"mouseOut@outer", "rollOut@outer",
                                                 "rollOver@other", "mouseOver@other"}));
}

TEST_F(StageScene, ClickNeedsDownAndUpOnTheSameTarget) {
  log.watch(*inner, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
  log.watch(*stage, {MouseEvent::CLICK});
  stage->input().pointerDown(15, 15);
  // The pointer has moved a little since the press; a click depends on the object under it being
  // the same, not on the exact point.
  stage->input().pointerUp(16, 16);
  stage->input().pointerDown(15, 15);
  stage->input().pointerUp(50, 50);  // released on outer: no click anywhere
  // The second press logs a mouseDown on inner but no mouseUp, since the release went to outer.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"mouseDown@inner", "mouseUp@inner", "click@inner",
                                                 "click@stage", "mouseDown@inner"}));
}

TEST_F(StageScene, TargetsRespectVisibilityAndPointerFlags) {
  auto& in = stage->input();
  EXPECT_EQ(&in.targetAt(15, 15), inner.get());
  inner->setMouseEnabled(false);
  EXPECT_EQ(&in.targetAt(15, 15), outer.get());  // passed over: what lies below is hit
  inner->setMouseEnabled(true);
  outer->setMouseChildren(false);
  EXPECT_EQ(&in.targetAt(15, 15), outer.get());  // the container takes its children's hits
  outer->setMouseEnabled(false);
  EXPECT_EQ(&in.targetAt(15, 15), stage.get());  // neither takes input: through to the stage
  outer->setMouseEnabled(true);
  outer->setMouseChildren(true);
  inner->setVisible(false);
  EXPECT_EQ(&in.targetAt(15, 15), outer.get());
  // No box covers this point. The stage is the answer when nothing else is hit, so targetAt can
  // return a reference.
  EXPECT_EQ(&in.targetAt(110, 190), stage.get());
  auto shape = make<Shape>();  // a shape's hit counts for its container
  shape->graphics().beginFill(0);
  shape->graphics().drawRect(0, 0, 10, 10);
  shape->setX(10);
  shape->setY(60);  // below other's own drawing
  other->addChild(shape);
  // In stage coordinates the shape covers 130,60 to 140,70, while other's own box ends at y 50, so
  // this hit can only come from the shape.
  EXPECT_EQ(&in.targetAt(135, 65), other.get());
}

TEST_F(StageScene, TouchTapAndLocalCoordinates) {
  std::vector<std::string> seen;
  inner->addEventListener(TouchEvent::TOUCH_TAP, [&](TouchEvent& e) {
    seen.push_back("tap " + std::to_string(e.touchPointID()) + " " +
                   std::to_string(int(e.localX())) + "," + std::to_string(int(e.localY())) +
                   (e.isPrimaryTouchPoint() ? " primary" : ""));
  });
  stage->input().touchBegin(3, 12, 14);
  stage->input().touchEnd(3, 13, 15);
  stage->input().touchBegin(4, 12, 14);
  stage->input().touchEnd(4, 60, 60);
  // The local position is taken from where the touch ended: 13,15 less inner's 10,10 gives 3,5.
  // Touch 4 ended on outer, so it makes no tap.
  EXPECT_EQ(seen, (std::vector<std::string>{"tap 3 3,5 primary"}));
}

TEST_F(StageScene, ThePrimaryTouchPointAlsoDrivesThePointer) {
  log.watch(*inner, {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_END, TouchEvent::TOUCH_TAP,
                     MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP,
                     MouseEvent::CLICK, MouseEvent::MOUSE_OUT});
  // Watching other for mouse events lets the expected lines prove that the second finger causes
  // none. Its touchEnd is not watched, so the end of touch 8 leaves no line.
  log.watch(*other, {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_DOWN,
                     MouseEvent::MOUSE_UP, TouchEvent::TOUCH_BEGIN});
  stage->input().touchBegin(7, 15, 15);   // primary, on inner
  stage->input().touchBegin(8, 130, 10);  // a second finger, on other: touch events only
  stage->input().touchMove(7, 16, 16);
  stage->input().touchEnd(8, 130, 10);
  stage->input().touchEnd(7, 16, 16);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"touchBegin@inner", "mouseOver@inner", "mouseDown@inner",
                                      "touchBegin@other", "touchEnd@inner", "touchTap@inner",
                                      "mouseUp@inner", "click@inner"}));
  // The pointer stays where the finger was lifted. That is why the next touch on inner logs no
  // mouseOver: the pointer is already over it.
  EXPECT_EQ(stage->mouseX(), 16);
  log.lines.clear();
  // A drag with the finger: the pointer follows it across objects.
  stage->input().touchBegin(9, 15, 15);
  // One move takes the pointer out of inner and onto other. The release then lands on other, so
  // inner logs neither a mouseUp nor a click, and no touchEnd either: that goes to the object
  // under the finger, not the one where the touch began.
  stage->input().touchMove(9, 140, 20);
  stage->input().touchEnd(9, 140, 20);
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"touchBegin@inner", "mouseDown@inner", "mouseOut@inner",
                                      "mouseOver@other", "mouseMove@other", "mouseUp@other"}));
}

TEST_F(StageScene, TheHandCursorIsWantedOverAButtonModeSpriteWithTheFlag) {
  outer->setButtonMode(true);
  inner->setButtonMode(true);
  inner->setUseHandCursor(false);
  const struct {
    double x, y;
    bool hand;
  } cases[] = {{50, 50, true}, {15, 15, false}, {130, 10, false}, {190, 190, false}};
  // The first point is on outer. The second is on inner, whose cleared flag counts even though
  // outer around it wants the hand. The third is on other, which is not in button mode, and the
  // last is on the bare stage.
  for (const auto& c : cases) {
    stage->input().pointerMove(c.x, c.y);
    EXPECT_EQ(stage->input().wantsHandCursor(), c.hand) << c.x << "," << c.y;
  }
}

TEST_F(StageScene, KeysGoToTheFocusedObjectAndBubbleToTheStage) {
  log.watch(*stage, {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP});
  log.watch(*outer, {KeyboardEvent::KEY_DOWN});
  std::vector<std::string> codes;
  inner->addEventListener(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& e) {
    codes.push_back(std::to_string(e.keyCode()) + "/" + std::to_string(e.charCode()) +
                    (e.cancelable() ? " cancelable" : ""));
  });
  // With no focus set the key goes straight to the stage, so neither outer nor the listener on
  // inner hears it.
  stage->input().keyDown(65, 97);
  stage->setFocus(inner.get());
  // With the focus on inner the key passes inner, then outer, then the stage. The log watches
  // outer for key down alone, so the key up below adds just the stage's line.
  stage->input().keyDown(66, 98);
  stage->input().keyUp(66, 98);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"keyDown@stage", "keyDown@outer", "keyDown@stage",
                                                 "keyUp@stage"}));
  // The missing suffix shows that the key event reports itself as not cancelable, and the single
  // entry shows that inner did not hear the key sent before it had the focus.
  EXPECT_EQ(codes, (std::vector<std::string>{"66/98"}));
}
