// The display base against what a user would write by hand, side by side:
//   - binding a 30-part face by reflection vs getChildByName for each part;
//   - the listener book's add + removeAll vs the runtime dispatcher alone;
//   - Locator's depth sort of 1,000 children vs std::stable_sort of the same keys + one reorder;
//   - setSide over 10,000 objects vs getBounds and the two position setters.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "common/driver/StageDriver.h"
#include "common/utils/Locator.h"
#include "common/utils/StageLocator.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Trace.h"
#include "rt/display/Shape.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "support/SideBySide.h"
#include "vfw/display/VeSprite.h"
#include "vfw/ui/UIComponent.h"

namespace displaybench {

// Has to equal the number of part fields in Face30 and of field lines in its registration;
// HandFace, artwork and the name list take their size from it.
constexpr int kParts = 30;

// Has to give the very strings registered for Face30, mc_part0 to mc_part29, since artwork names
// its shapes with it and both faces find their parts by those names.
std::string partName(int i) {
  return "mc_part" + std::to_string(i);
}

// A face with 30 part fields, bound by reflection.
class Face30 : public vfw::ui::UIComponent {
 public:
  // A further part needs a field here, a line in faceRegistration and a higher kParts.
  rt::Ref<rt::Shape> mc_part0;
  rt::Ref<rt::Shape> mc_part1;
  rt::Ref<rt::Shape> mc_part2;
  rt::Ref<rt::Shape> mc_part3;
  rt::Ref<rt::Shape> mc_part4;
  rt::Ref<rt::Shape> mc_part5;
  rt::Ref<rt::Shape> mc_part6;
  rt::Ref<rt::Shape> mc_part7;
  rt::Ref<rt::Shape> mc_part8;
  rt::Ref<rt::Shape> mc_part9;
  rt::Ref<rt::Shape> mc_part10;
  rt::Ref<rt::Shape> mc_part11;
  rt::Ref<rt::Shape> mc_part12;
  rt::Ref<rt::Shape> mc_part13;
  rt::Ref<rt::Shape> mc_part14;
  rt::Ref<rt::Shape> mc_part15;
  rt::Ref<rt::Shape> mc_part16;
  rt::Ref<rt::Shape> mc_part17;
  rt::Ref<rt::Shape> mc_part18;
  rt::Ref<rt::Shape> mc_part19;
  rt::Ref<rt::Shape> mc_part20;
  rt::Ref<rt::Shape> mc_part21;
  rt::Ref<rt::Shape> mc_part22;
  rt::Ref<rt::Shape> mc_part23;
  rt::Ref<rt::Shape> mc_part24;
  rt::Ref<rt::Shape> mc_part25;
  rt::Ref<rt::Shape> mc_part26;
  rt::Ref<rt::Shape> mc_part27;
  rt::Ref<rt::Shape> mc_part28;
  rt::Ref<rt::Shape> mc_part29;
};

// A namespace-scope constant, so it is initialised before main's body uses the class, and the
// fields are known by the time bindingBench makes its first Face30.
const rt::ClassRegistration faceRegistration = rt::describe<Face30>()
                                                   .base<vfw::ui::UIComponent>()
                                                   .field("mc_part0", &Face30::mc_part0)
                                                   .field("mc_part1", &Face30::mc_part1)
                                                   .field("mc_part2", &Face30::mc_part2)
                                                   .field("mc_part3", &Face30::mc_part3)
                                                   .field("mc_part4", &Face30::mc_part4)
                                                   .field("mc_part5", &Face30::mc_part5)
                                                   .field("mc_part6", &Face30::mc_part6)
                                                   .field("mc_part7", &Face30::mc_part7)
                                                   .field("mc_part8", &Face30::mc_part8)
                                                   .field("mc_part9", &Face30::mc_part9)
                                                   .field("mc_part10", &Face30::mc_part10)
                                                   .field("mc_part11", &Face30::mc_part11)
                                                   .field("mc_part12", &Face30::mc_part12)
                                                   .field("mc_part13", &Face30::mc_part13)
                                                   .field("mc_part14", &Face30::mc_part14)
                                                   .field("mc_part15", &Face30::mc_part15)
                                                   .field("mc_part16", &Face30::mc_part16)
                                                   .field("mc_part17", &Face30::mc_part17)
                                                   .field("mc_part18", &Face30::mc_part18)
                                                   .field("mc_part19", &Face30::mc_part19)
                                                   .field("mc_part20", &Face30::mc_part20)
                                                   .field("mc_part21", &Face30::mc_part21)
                                                   .field("mc_part22", &Face30::mc_part22)
                                                   .field("mc_part23", &Face30::mc_part23)
                                                   .field("mc_part24", &Face30::mc_part24)
                                                   .field("mc_part25", &Face30::mc_part25)
                                                   .field("mc_part26", &Face30::mc_part26)
                                                   .field("mc_part27", &Face30::mc_part27)
                                                   .field("mc_part28", &Face30::mc_part28)
                                                   .field("mc_part29", &Face30::mc_part29);

// The same face bound by hand.
class HandFace : public vfw::ui::UIComponent {
 public:
  rt::Ref<rt::Shape> parts[kParts];
  // Does by hand what the bench asks of setSkin: finds the parts, adopts the art as a child, then
  // calls onSkinComplete and sendRender. The cast is unchecked, so each name has to belong to a
  // Shape, as it does in artwork().
  void bind(rt::Sprite& art, const std::vector<std::string>& names) {
    for (int i = 0; i < kParts; ++i)
      parts[i] = rt::ref(static_cast<rt::Shape*>(art.getChildByName(names[i])));
    addChild(rt::ref(&art));
    onSkinComplete();
    sendRender();
  }
};

// Artwork of 30 named parts and 10 unnamed shapes.
rt::Ref<rt::Sprite> artwork() {
  auto art = rt::make<rt::Sprite>();
  // Children 0 to 29 get names; 30 to 39 stay unnamed and match no part.
  for (int i = 0; i < kParts + 10; ++i) {
    auto s = rt::make<rt::Shape>();
    if (i < kParts) s->setName(partName(i));
    art->addChild(s);
  }
  return art;
}

void bindingBench() {
  constexpr int kFaces = 2000;
  std::vector<rt::Ref<rt::Sprite>> arts;
  // The art and the names are built before the timing starts, so neither side pays for them. Both
  // sides and all repeats use the same 2,000 pieces.
  for (int i = 0; i < kFaces; ++i) arts.push_back(artwork());
  std::vector<std::string> names;
  for (int i = 0; i < kParts; ++i) names.push_back(partName(i));
  bench::compare(
      "bind a 30-part face by reflection",
      [&] {
        for (const auto& art : arts) {
          auto face = rt::make<Face30>();
          face->setSkin(art);
          bench::keep(face->mc_part29.get());
          // Takes the art off the face again, so that the next run, on either side, starts with
          // art that has no parent.
          face->removeChild(*art);
        }
      },
      "getChildByName by hand",
      [&] {
        for (const auto& art : arts) {
          auto face = rt::make<HandFace>();
          face->bind(*art, names);
          bench::keep(face->parts[kParts - 1].get());
          face->removeChild(*art);
        }
      },
      7, "<= 2x");
}

// Each round adds 5 types × 4 listeners = 20 entries and takes them all off again, so both sides
// start every round with no listeners of their own left over.
void listenerBookBench() {
  constexpr int kRounds = 2000;
  std::vector<std::string> types{"click", "mouseDown", "mouseUp", "enterFrame", "render"};
  std::vector<rt::Fn> listeners;
  for (int i = 0; i < 4; ++i) listeners.emplace_back([](rt::Event&) {});
  auto sprite = rt::make<vfw::display::VeSprite>();
  auto plain = rt::make<rt::Sprite>();
  bench::compare(
      "listener book add + removeAllEventListener",
      [&] {
        for (int r = 0; r < kRounds; ++r) {
          for (const std::string& type : types)
            for (const rt::Fn& fn : listeners) sprite->addEventListener(type, fn);
          // One call with no arguments: the sprite has to know by itself which 20 entries were
          // added, and that bookkeeping is what is measured.
          sprite->removeAllEventListener();
        }
      },
      "dispatcher add + remove",
      [&] {
        for (int r = 0; r < kRounds; ++r) {
          for (const std::string& type : types)
            for (const rt::Fn& fn : listeners) plain->addEventListener(type, fn);
          for (const std::string& type : types)
            for (const rt::Fn& fn : listeners) {
              // Each listener is removed under both values of the last argument, so a round on
              // this side costs 20 adds and 40 removes.
              plain->removeEventListener(type, fn, false);
              plain->removeEventListener(type, fn, true);
            }
        }
      },
      7, "<= 1.5x");
}

void depthSortBench() {
  constexpr int kChildren = 1000;
  auto layer = rt::make<rt::Sprite>();
  for (int i = 0; i < kChildren; ++i) {
    auto s = rt::make<rt::Shape>();
    layer->addChild(s);
  }
  // Fresh positions before each sort, the same for both sides.
  auto scatter = [&](int seed) {
    // Positions go by the child's current index, so the pattern does not depend on the order the
    // previous sort left. As 7919 shares no factor with 1280, the 1,000 values are all different.
    // With seed 1, child 0 gets 1049 and child 1 gets (1049 + 239) % 1280 = 8. The int sum holds
    // for seeds up to 20,429.
    for (int i = 0; i < kChildren; ++i)
      layer->getChildAt(i).setY(static_cast<double>((i * 7919 + seed * 104729) % 1280));
  };
  // One counter serves both sides, so they sort under different seeds. A seed only shifts all
  // values round the 1280 range, which keeps the work alike. The scatter itself is timed on both
  // sides.
  int seed = 0;
  bench::compare(
      "Locator.layerSort of 1,000 children",
      [&] {
        for (int r = 0; r < 50; ++r) {
          scatter(++seed);
          common::utils::Locator::layerSort(*layer);
        }
      },
      "std::stable_sort + one reorder",
      [&] {
        for (int r = 0; r < 50; ++r) {
          scatter(++seed);
          const auto& children = layer->children();
          // The y values are read once into an array, so that a comparison costs two array reads
          // and no calls.
          std::vector<double> keys;
          keys.reserve(children.size());
          for (const auto& child : children) keys.push_back(child->y());
          // order[k] is the old index of the child that moves to place k: keys 30, 10, 20 give 1,
          // 2, 0. It is complete before reorderChildren runs, because children refers to the
          // layer's own list.
          std::vector<size_t> order(children.size());
          std::iota(order.begin(), order.end(), 0);
          std::stable_sort(order.begin(), order.end(),
                           [&](size_t a, size_t b) { return keys[a] < keys[b]; });
          layer->reorderChildren(order);
        }
      },
      7, "<= 1.5x");
}

// Needs StageDriver started and StageLocator::autoFix run first, as main does, because the stage's
// left and top edges are read here.
void setSideBench(rt::Stage& stage) {
  constexpr int kObjects = 10000;
  auto layer = rt::make<rt::Sprite>();
  stage.addChild(layer);
  std::vector<rt::Ref<rt::Shape>> objects;
  for (int i = 0; i < kObjects; ++i) {
    auto s = rt::make<rt::Shape>();
    s->graphics().beginFill(0x336699);
    // The rectangle starts at (-10, -5), away from the object's origin, and the width varies from
    // 40 to 59. With the scale of 1.5 the left edge lies 15 to the left of x, so the position
    // cannot be set without measuring the bounds.
    s->graphics().drawRect(-10, -5, 40 + i % 20, 30);
    s->setScaleX(1.5);
    layer->addChild(s);
    objects.push_back(s);
  }
  using common::utils::StageLocator;
  // Read once outside the timing, so the hand-written side does not pay for them per object.
  const double left = StageLocator::stageLeft(), top = StageLocator::stageTop();
  bench::compare(
      "StageLocator.setSide over 10,000 objects",
      [&] {
        for (const auto& o : objects) StageLocator::setSide(*o, "left", "top", 10, 20);
      },
      "getBounds + setX + setY",
      [&] {
        for (const auto& o : objects) {
          rt::Rectangle box = o->getBounds(layer.get());
          // Moves the object by the distance between the wanted and the present edge. With left 0,
          // an object at x = 0 has box.x = -15 and goes to 0 + 0 + 10 + 15 = 25, which puts its
          // edge at 10. A second pass finds the edge at 10 and sets 25 again, so repeats leave the
          // layout as it is.
          o->setX(o->x() + left + 10 - box.x);
          o->setY(o->y() + top + 20 - box.y);
        }
      },
      7, "<= 1.3x");
  // The stage belongs to main and outlives this function, so the 10,000 objects are taken off it.
  stage.removeChild(*layer);
}

}  // namespace displaybench

int main() {
  rt::Runtime runtime;
  auto stage = rt::make<rt::Stage>(720, 1280);
  // Comes before autoFix and the benches, which work with the stage given here.
  common::driver::StageDriver::startup(stage);
  rt::setTraceSink([](std::string_view) {});  // the visible-area measurement's report
  common::utils::StageLocator::autoFix();
  // The silent sink covers the autoFix call alone.
  rt::setTraceSink(nullptr);
  displaybench::bindingBench();
  displaybench::listenerBookBench();
  displaybench::depthSortBench();
  displaybench::setSideBench(*stage);
  // The driver's stage pointer is static and would outlast main, so it is cleared while the stage
  // and the runtime still exist. The locals then go in reverse order, the stage before the
  // runtime.
  common::driver::StageDriver::stage = nullptr;
}
