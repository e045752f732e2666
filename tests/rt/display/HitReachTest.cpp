// Pointer targets where the hit test passes subtrees over by their kept reach: the answers must be
// those of a walk through every object, also after the tree, a drawing or a transform changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rt/display/Bitmap.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/gfx/BitmapData.h"
#include "rt/gfx/BlurFilter.h"
#include "rt/loop/Runtime.h"

using namespace rt;

namespace {

template <typename T = Sprite>
Ref<T> named(const std::string& name, double x, double y) {
  auto o = make<T>();
  o->setName(name);
  o->setX(x);
  o->setY(y);
  return o;
}

Ref<Sprite> box(const std::string& name, double x, double y, double w, double h) {
  auto s = named(name, x, y);
  s->graphics().beginFill(0);
  s->graphics().drawRect(0, 0, w, h);
  return s;
}

// One of each thing a bounds shortcut could get wrong, on a 400 x 300 stage.
struct Scene {
  Runtime runtime;
  Ref<Stage> stage = make<Stage>(400, 300);
  Ref<Sprite> plain = box("plain", 0, 0, 40, 40);
  Ref<Sprite> hidden = box("hidden", 0, 0, 40, 40);
  Ref<Sprite> blurred = box("blurred", 60, 0, 20, 20);
  Ref<Sprite> flat = named("flat", 300, 0);
  Ref<Sprite> turned = box("turned", 200, 100, 40, 40);
  Ref<Sprite> ringHolder = named("ringHolder", 0, 0);
  Ref<Sprite> pictureHolder = named("pictureHolder", 100, 120);
  Ref<TextField> label = named<TextField>("label", 150, 150);
  Ref<Sprite> under = box("under", 0, 200, 40, 40);
  Ref<Sprite> ghost = box("ghost", 0, 200, 40, 40);
  Ref<Sprite> lid = named("lid", 60, 200);
  Ref<Sprite> kid = box("kid", 0, 0, 20, 20);
  Ref<Sprite> far = named("far", 250, 220);
  Ref<Sprite> nested = box("nested", 4, 2, 8, 8);
  Ref<Shape> ring = make<Shape>();

  Scene() {
    stage->setName("stage");
    hidden->setVisible(false);
    blurred->setFilters({make<BlurFilter>(16, 16)});
    // Scale 0 cannot be inverted: the hit test then takes points unmapped, so the drawing at
    // (100..120, 200..220) is hit at those stage points although it is drawn nowhere.
    flat->graphics().beginFill(0);
    flat->graphics().drawRect(100, 200, 20, 20);
    flat->setScaleX(0);
    turned->setRotation(45);
    ring->graphics().beginFill(0);
    ring->graphics().drawCircle(50, 150, 20);
    ringHolder->addChild(ring);
    pictureHolder->addChild(make<Bitmap>(make<BitmapData>(20, 20, true, 0)));
    label->setWidth(60);
    label->setHeight(20);
    ghost->setMouseEnabled(false);
    lid->setMouseChildren(false);
    lid->addChild(kid);
    // Three levels, each scaled: the innermost drawing covers stage (302..366, 229..245).
    auto middle = named("middle", 10, 10);
    middle->setScaleX(4);
    middle->setScaleY(4);
    middle->addChild(nested);
    far->setScaleX(2);
    far->setScaleY(0.5);
    far->addChild(middle);
    for (const Ref<Sprite>& s :
         {plain, hidden, blurred, flat, turned, ringHolder, pictureHolder, under, ghost, lid, far})
      stage->addChild(s);
    stage->addChild(label);
  }

  std::string at(double x, double y) { return stage->input().targetAt(x, y).name(); }
};

TEST(HitReach, TargetsAreThoseOfAWalkThroughEveryObject) {
  struct Case {
    double x, y;
    const char* target;
  };
  const Case cases[] = {
      {20, 20, "plain"},            // an invisible object on top is passed over
      {39.99, 39.99, "plain"},      // just inside the far edges
      {40, 20, "stage"},            // the right edge itself is outside
      {70, 10, "blurred"},          // filters do not widen what is hit
      {85, 10, "stage"},            // inside the blur's spread
      {110, 210, "flat"},           // scale 0: hit where it is not drawn
      {300, 210, "stage"},          // nor where its squashed bounds lie
      {200, 110, "turned"},         // just below the corner it turns on
      {225, 105, "stage"},          // inside its bounds, outside the turned square
      {200, 148, "turned"},         // near its lowest corner, (200, 156.57)
      {50, 150, "ringHolder"},      // a shape's hit counts for its container
      {35, 135, "stage"},           // inside the circle's bounds, off the circle
      {110, 130, "pictureHolder"},  // a bitmap is hit on its box, transparent or not
      {205, 165, "label"},          // a text field on its box
      {215, 165, "stage"},
      {20, 220, "under"},  // mouseEnabled off: what lies below is hit
      {70, 210, "lid"},    // mouseChildren off: the container takes its child's hit
      {255, 222, "stage"},
      {303, 230, "nested"},
      {366, 230, "stage"},
  };
  Scene scene;
  for (int pass = 0; pass < 2; ++pass)  // measured, then kept
    for (const Case& c : cases)
      EXPECT_EQ(scene.at(c.x, c.y), c.target) << "(" << c.x << ", " << c.y << ") pass " << pass;
}

TEST(HitReach, ChangesAfterATestAreSeenByTheNext) {
  struct Case {
    const char* name;
    double x, y;
    const char* before;
    std::function<void(Scene&)> change;
    const char* after;
  };
  const Case cases[] = {
      {"moved into the point", 380, 280, "stage",
       [](Scene& s) {
         s.plain->setX(370);
         s.plain->setY(270);
       },
       "plain"},
      {"a drawing grown", 45, 20, "stage",
       [](Scene& s) { s.plain->graphics().drawRect(40, 0, 10, 40); }, "plain"},
      {"a drawing two levels down grown", 398, 237, "stage",
       [](Scene& s) { s.nested->graphics().drawRect(0, 0, 40, 8); }, "nested"},
      {"a drawing cleared", 20, 20, "plain", [](Scene& s) { s.plain->graphics().clear(); },
       "stage"},
      {"a grandchild added", 310, 250, "stage",
       [](Scene& s) { s.nested->addChild(box("late", 0, 10, 4, 4)); }, "late"},
      {"scale 0 undone", 110, 210, "flat", [](Scene& s) { s.flat->setScaleX(1); }, "stage"},
      {"scale 0 set", 75, 210, "lid", [](Scene& s) { s.lid->setScaleX(0); }, "stage"},
      {"a text field widened", 215, 165, "stage", [](Scene& s) { s.label->setWidth(100); },
       "label"},
      {"a bitmap given more pixels", 130, 130, "stage",
       [](Scene& s) {
         auto* bitmap = static_cast<Bitmap*>(&s.pictureHolder->getChildAt(0));
         bitmap->setBitmapData(make<BitmapData>(40, 40, true, 0));
       },
       "pictureHolder"},
      {"made visible", 20, 20, "plain", [](Scene& s) { s.hidden->setVisible(true); }, "hidden"},
      {"moved to another parent", 262, 225, "stage", [](Scene& s) { s.far->addChild(s.kid); },
       "kid"},
      {"the only child removed", 70, 210, "lid", [](Scene& s) { s.lid->removeChild(*s.kid); },
       "stage"},
  };
  for (const Case& c : cases) {
    Scene scene;
    EXPECT_EQ(scene.at(c.x, c.y), c.before) << c.name;
    c.change(scene);
    EXPECT_EQ(scene.at(c.x, c.y), c.after) << c.name;
  }
}

}  // namespace
