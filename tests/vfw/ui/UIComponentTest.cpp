// The skinned component base: binding parts to fields, stage hooks, render coalescing, data, size.
#include "vfw/ui/UIComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/core/ClassBuilder.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "rt/display/MovieClip.h"
#include "rt/display/Shape.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "rt/loop/Runtime.h"
#include "vfw/VfwSetting.h"

namespace uitest {

using vfw::ui::UIComponent;

// A sub-component with a label part, and a variant the field map may ask for instead.
class SubButton : public UIComponent {
 public:
  using UIComponent::UIComponent;
  // Filled when the sub-component gets its own skin, from the part of the same name inside it.
  rt::Ref<rt::TextField> text_label;
};
// Adds no behaviour; its type alone shows which class the binding created. Deriving from SubButton
// is what lets it fit a btn_sub field.
class FancyButton : public SubButton {};

// Counts its hooks in the order they run.
class Face : public UIComponent {
 public:
  using UIComponent::UIComponent;
  // These fields start out null, and setSkin() fills each from the artwork part that bears its
  // registered name.
  rt::Ref<SubButton> btn_sub;
  rt::Ref<rt::TextField> text_title;
  rt::Ref<rt::TextField> text_input;
  rt::Ref<rt::Shape> mc_icon;
  // One entry per hook call, oldest first, so that tests can check both the order and the number
  // of calls.
  std::vector<std::string> calls;
  void onAddToStage() override { calls.push_back("add"); }
  void onRemoveFromStage() override { calls.push_back("remove"); }
  void onRender() override { calls.push_back("render"); }
  void onSkinComplete() override { calls.push_back("skin"); }
  void onDataUpdate() override { calls.push_back("data"); }
  void reset() override { calls.push_back("reset"); }
  // Not a hook: a plain method for listeners to bind to, logged alongside the hooks.
  void onClick() { calls.push_back("click"); }
  int count(const std::string& call) const {
    return static_cast<int>(std::ranges::count(calls, call));
  }
};

// Leaves the title unbound and asks for the fancy variant of the sub-button.
class SteeredFace : public Face {
 public:
  using Face::Face;
  // The map goes from field name to the name of the class to create. Erasing an entry leaves that
  // field and its part untouched; writing another class name changes what is created, which must
  // still fit the field's declared type.
  void hackUiMap(UiMap& uimap) override {
    uimap.erase("text_title");
    uimap["btn_sub"] = rt::classOf<FancyButton>().qualifiedName();
  }
};

// Fields whose types cannot take a part.
class NumberFace : public UIComponent {
 public:
  // Shares its name with the sub-button part, but a number cannot hold a display object.
  double btn_sub = 0;
};
class ShapeFace : public UIComponent {
 public:
  // A display type, yet the wrong one: the part of this name in Artwork is a TextField.
  rt::Ref<rt::Shape> text_title;
};

// Parts looked up in an artwork of many children.
class WideFace : public UIComponent {
 public:
  // The lookup order and duplicate names are what matter here, so all three fields have the same
  // plain type.
  rt::Ref<rt::Shape> a_shown;
  rt::Ref<rt::Shape> b_late;
  rt::Ref<rt::Shape> c_twice;
};

// C++ cannot list a class's fields at run time, so the binding depends on these entries. The
// strings must equal the part names in the artwork, and a field that is left out here is not
// bound. The base links pass fields down: SteeredFace lists none and still has those of Face.
const rt::ClassRegistration registrations[] = {
    rt::describe<SubButton>().base<UIComponent>().field("text_label", &SubButton::text_label),
    rt::describe<FancyButton>().base<SubButton>(),
    rt::describe<Face>()
        .base<UIComponent>()
        .field("btn_sub", &Face::btn_sub)
        .field("text_title", &Face::text_title)
        .field("text_input", &Face::text_input)
        .field("mc_icon", &Face::mc_icon),
    rt::describe<SteeredFace>().base<Face>(),
    rt::describe<NumberFace>().base<UIComponent>().field("btn_sub", &NumberFace::btn_sub),
    rt::describe<ShapeFace>().base<UIComponent>().field("text_title", &ShapeFace::text_title),
    rt::describe<WideFace>()
        .base<UIComponent>()
        .field("a_shown", &WideFace::a_shown)
        .field("b_late", &WideFace::b_late)
        .field("c_twice", &WideFace::c_twice),
};

// Makes a named text that cannot be selected. The input flag separates the two kinds that binding
// treats differently: a static text loses its pointer input, an input text keeps it.
rt::Ref<rt::TextField> textPart(const char* name, bool input) {
  auto text = rt::make<rt::TextField>();
  text->setName(name);
  text->setSelectable(false);
  if (input) text->setType(rt::TextFieldType::Input);
  return text;
}

// Artwork of a face: a two-frame clip with a sub-button part (holding a label) on its timeline,
// a static and an input text, an icon part and an unnamed backdrop, inside a holder.
struct Artwork {
  // The members are initialised in this order, and the constructor body then puts them together.
  // Tests keep using these references after binding has moved the parts elsewhere.
  rt::Ref<rt::Sprite> holder = rt::make<rt::Sprite>();
  rt::Ref<rt::MovieClip> clip = rt::make<rt::MovieClip>();
  rt::Ref<rt::Sprite> subPart = rt::make<rt::Sprite>();
  rt::Ref<rt::TextField> label = textPart("text_label", false);
  rt::Ref<rt::TextField> title = textPart("text_title", false);
  rt::Ref<rt::TextField> input = textPart("text_input", true);
  rt::Ref<rt::Shape> iconPart = rt::make<rt::Shape>();
  // Scale 2 and position (30, 40), values unlike the defaults, so that a matrix handed on to the
  // component can be told from one that was lost.
  rt::Matrix subMatrix{2, 0, 0, 2, 30, 40};

  Artwork() {
    clip->setTotalFrames(2);
    clip->addTimelineChild(rt::make<rt::Shape>(), 1, 2);
    subPart->setName("btn_sub");
    subPart->setMatrix(subMatrix);
    subPart->addChild(label);
    // Present on frame 1 alone, while the clip has two frames. Playing on to frame 2 therefore
    // tries whether the timeline disturbs a part that binding has moved.
    clip->addTimelineChild(subPart, 1, 1);
    clip->addTimelineChild(title, 1, 2);
    clip->addTimelineChild(input, 1, 2);
    iconPart->setName("mc_icon");
    iconPart->setX(5);
    clip->addChild(iconPart);
    // With a shape on either side, the clip stands at index 1, so a component that was merely
    // added first or last would be noticed.
    holder->addChild(rt::make<rt::Shape>());
    holder->addChild(clip);
    holder->addChild(rt::make<rt::Shape>());
  }
};

// Gives each test a fresh runtime and stage. At 10 frames per second, the 100 ms of frame() are
// exactly one frame, and so one chance for a pending render to run.
struct UIComponentTest : ::testing::Test {
  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(200, 200);
  void SetUp() override { runtime.setFrameRate(10); }
  void frame() { runtime.advance(100); }
};

TEST_F(UIComponentTest, BindingCreatesSubComponentsTakesPartsAndTakesTheArtworksPlace) {
  Artwork art;
  // Read before binding, because afterwards the part is a child of the new sub-component and no
  // longer of the clip.
  int subIndex = art.clip->getChildIndex(*art.subPart);
  auto preset = rt::make<rt::Shape>();
  auto face = rt::make<Face>();
  face->mc_icon = preset;
  face->setSkin(art.clip);

  // A program class: created, skinned with the part, standing where the part stood.
  ASSERT_TRUE(face->btn_sub);
  EXPECT_EQ(face->btn_sub->skin(), art.subPart);
  EXPECT_EQ(face->btn_sub->parent(), art.clip.get());
  EXPECT_EQ(art.clip->getChildIndex(*face->btn_sub), subIndex);
  // The placement moves from the part to its component: the component takes scale 2 and (30, 40),
  // and the part goes back to scale 1 at 0. If both kept it, the button would show at scale 4.
  EXPECT_EQ(face->btn_sub->matrix().a, 2);
  EXPECT_EQ(face->btn_sub->x(), 30);
  EXPECT_EQ(face->btn_sub->y(), 40);
  EXPECT_EQ(art.subPart->x(), 0);
  EXPECT_EQ(art.subPart->scaleX(), 1);
  EXPECT_EQ(face->btn_sub->text_label, art.label) << "the sub-component binds its own parts";
  // Runtime classes: the part itself; a static text stops taking pointer input.
  EXPECT_EQ(face->text_title, art.title);
  EXPECT_FALSE(art.title->mouseEnabled());
  EXPECT_FALSE(art.title->mouseWheelEnabled());
  EXPECT_EQ(face->text_input, art.input);
  EXPECT_TRUE(art.input->mouseEnabled());
  // A field holding an object already: it goes below the part with the part's matrix.
  EXPECT_EQ(face->mc_icon, preset);
  EXPECT_EQ(art.clip->getChildIndex(*preset) + 1, art.clip->getChildIndex(*art.iconPart));
  EXPECT_EQ(preset->x(), 5);
  EXPECT_EQ(art.iconPart->x(), 0);
  // The component took the artwork's place; the artwork is its topmost child.
  EXPECT_EQ(face->parent(), art.holder.get());
  EXPECT_EQ(art.holder->getChildIndex(*face), 1);
  EXPECT_EQ(art.clip->parent(), face.get());
  EXPECT_EQ(face->skinAsContainer(), art.clip);
  EXPECT_EQ(face->calls, std::vector<std::string>{"skin"});
  EXPECT_TRUE(face->renderPending());

  // The clip's timeline leaves the bound parts where binding put them.
  stage->addChild(art.holder);
  // Three frames carry the two-frame clip past frame 2, where the sub-button's span on the
  // timeline has ended, and back again.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(art.subPart->parent(), face->btn_sub.get());
  EXPECT_EQ(face->btn_sub->parent(), art.clip.get());
}

// While a base constructor runs, the fields of Face do not exist yet and its overrides are not
// reached. The filled fields and the logged "skin" show that binding waits until the whole object
// has been built.
TEST_F(UIComponentTest, ASkinGivenToTheConstructorBindsTheSubclassFields) {
  Artwork art;
  auto face = rt::make<Face>(art.clip);
  EXPECT_TRUE(face->btn_sub);
  EXPECT_EQ(face->text_title, art.title);
  EXPECT_EQ(face->calls, std::vector<std::string>{"skin"});
}

TEST_F(UIComponentTest, HackUiMapSteersTheBinding) {
  Artwork art;
  auto face = rt::make<SteeredFace>(art.clip);
  EXPECT_TRUE(dynamic_cast<FancyButton*>(face->btn_sub.get()));
  EXPECT_FALSE(face->text_title);
  // Binding would have switched this off on a static text, so it also shows that the erased part
  // was not touched.
  EXPECT_TRUE(art.title->mouseEnabled());
}

TEST_F(UIComponentTest, EachFieldFindsTheFirstPartOfItsNameAsEarlierBindingsLeftTheArtwork) {
  struct Wide {
    rt::Ref<rt::Sprite> art = rt::make<rt::Sprite>();
    // These initialisers call part(), which adds to art, so art has to be declared first and the
    // declaration order is the child order: a_shown 0, b_late 1, the two c_twice 2 and 3. The
    // eight fillers follow, making twelve children.
    rt::Ref<rt::Shape> shownPart = part("a_shown"), latePart = part("b_late");
    rt::Ref<rt::Shape> firstTwice = part("c_twice"), secondTwice = part("c_twice");
    Wide() {
      for (int i = 0; i < 8; ++i) part("filler");
    }
    rt::Ref<rt::Shape> part(const char* name) {
      auto s = rt::make<rt::Shape>();
      s->setName(name);
      art->addChild(s);
      return s;
    }
  };
  Wide plain;
  auto face = rt::make<WideFace>();
  face->setSkin(plain.art);
  EXPECT_EQ(face->a_shown, plain.shownPart);
  EXPECT_EQ(face->b_late, plain.latePart);
  EXPECT_EQ(face->c_twice, plain.firstTwice);

  // a_shown holds an object named b_late: binding puts it below its part, ahead of the first
  // b_late part, so the next field takes it.
  Wide crowded;
  // After a_shown is bound, the children begin with this shape at 0, the a_shown part at 1 and the
  // b_late part at 2. The search for b_late sees the current list, not one taken before binding,
  // and so stops at index 0.
  auto shown = rt::make<rt::Shape>();
  shown->setName("b_late");
  auto crowdedFace = rt::make<WideFace>();
  crowdedFace->a_shown = shown;
  crowdedFace->setSkin(crowded.art);
  EXPECT_EQ(crowded.art->getChildIndex(*shown), 0);
  EXPECT_EQ(crowdedFace->b_late, shown);
  EXPECT_EQ(crowdedFace->c_twice, crowded.firstTwice);
}

TEST_F(UIComponentTest, APartMatchingAFieldOfANonDisplayTypeNamesClassFieldAndPart) {
  struct Case {
    rt::Ref<UIComponent> component;
    std::string field;
    std::string type;
  };
  for (const Case& c : {Case{rt::make<NumberFace>(), "btn_sub", "Number"},
                        Case{rt::make<ShapeFace>(), "text_title", "rt::Shape"}}) {
    // A new artwork for each case, since a binding that throws part way may already have moved
    // some parts.
    Artwork art;
    try {
      c.component->setSkin(art.clip);
      ADD_FAILURE() << "no error for " << c.component->rtClass().qualifiedName();
    } catch (const rt::TypeError& e) {
      std::string message = e.message();
      EXPECT_NE(message.find(c.component->rtClass().qualifiedName()), std::string::npos) << message;
      EXPECT_NE(message.find("part " + c.field), std::string::npos) << message;
      EXPECT_NE(message.find("field " + c.field + " of type " + c.type), std::string::npos)
          << message;
    }
  }
}

TEST_F(UIComponentTest, ANullSkinTracesDropsThePreviousSkinAndRunsNoHooks) {
  rt::TraceCapture trace;
  // Being built without a skin is normal and traces nothing; it takes an explicit setSkin(nullptr)
  // to bring the message.
  auto quiet = rt::make<Face>();
  EXPECT_TRUE(trace.lines().empty());
  Artwork art;
  auto face = rt::make<Face>(art.clip);
  // The constructor's binding has already logged "skin", which would hide whether the null skin
  // runs a hook.
  face->calls.clear();
  face->setSkin(nullptr);
  EXPECT_EQ(trace.lines(), std::vector<std::string>{"皮肤设置不能为空!"});
  EXPECT_EQ(art.clip->parent(), nullptr);
  EXPECT_FALSE(face->skin());
  EXPECT_TRUE(face->calls.empty());
}

// With sizing off the component answers 50 × 50 whatever its 120 × 80 skin measures, and a written
// width is remembered without scaling. With sizing on it answers the drawn size, so writing 60
// over 120 sets the scale to 0.5. Going through a DisplayObject reference shows that the
// component's own accessors are reached from code that knows just the base type.
TEST_F(UIComponentTest, SizeIsStoredWithSizingOffAndDrawnWithItOnAlsoThroughABaseReference) {
  auto big = rt::make<rt::Shape>();
  big->graphics().beginFill(0xFF0000);
  big->graphics().drawRect(0, 0, 120, 80);
  auto fixed = rt::make<UIComponent>(big, false);
  rt::DisplayObject& base = *fixed;
  EXPECT_EQ(base.width(), 50);
  EXPECT_EQ(base.height(), 50);
  base.setWidth(300);
  EXPECT_EQ(fixed->width(), 300);
  EXPECT_EQ(fixed->scaleX(), 1) << "writing only stores the size";

  auto drawn = rt::make<UIComponent>(big);
  rt::DisplayObject& other = *drawn;
  EXPECT_EQ(other.width(), 120);
  other.setWidth(60);
  EXPECT_EQ(drawn->scaleX(), 0.5);
  EXPECT_EQ(drawn->width(), 60);
}

TEST_F(UIComponentTest, ComponentsTakeTheUIScaleWhenConstructed) {
  vfw::VfwSetting::UIScale = 1.5;
  auto scaled = rt::make<UIComponent>();
  // The setting is shared by the whole process, so it goes back to 1 at once for later tests. The
  // component keeps 1.5, which shows that the scale is read at construction and not on each use.
  vfw::VfwSetting::UIScale = 1;
  EXPECT_EQ(scaled->scaleX(), 1.5);
  EXPECT_EQ(scaled->scaleY(), 1.5);
}

// The running count goes 1 for arriving on the stage, 2 for three requests merged into one, 3 and
// 4 for the two stage-wide invalidations. The extra frame after the three requests shows that none
// of them is left over for a later pass.
TEST_F(UIComponentTest, SendRenderCoalescesToOneOnRenderPerPassAndChildChangesWaitForAPass) {
  auto face = rt::make<Face>();
  stage->addChild(face);
  EXPECT_EQ(face->calls, std::vector<std::string>{"add"});
  frame();
  EXPECT_EQ(face->count("render"), 1) << "coming onto the stage asks for a render";
  face->sendRender();
  face->sendRender();
  face->sendRender();
  frame();
  frame();
  EXPECT_EQ(face->count("render"), 2);

  face->addChild(rt::make<rt::Shape>());
  frame();
  EXPECT_EQ(face->count("render"), 2) << "adding a child does not invalidate";
  stage->invalidate();
  frame();
  EXPECT_EQ(face->count("render"), 3);
  face->removeChildAt(0);
  auto stranger = rt::make<rt::Shape>();
  EXPECT_EQ(face->removeChild(*stranger), stranger) << "a non-child is ignored";
  stage->invalidate();
  frame();
  EXPECT_EQ(face->count("render"), 4);
}

// The first visit ends before a frame passes, so its render does not run, and neither does the one
// requested off the stage. The single "render" belongs to the second visit. After dispose() even a
// new visit with an explicit request logs nothing.
TEST_F(UIComponentTest, StageHooksRunOnEachVisitAndNotAfterDispose) {
  auto face = rt::make<Face>();
  stage->addChild(face);
  stage->removeChild(*face);
  face->sendRender();
  frame();
  stage->addChild(face);
  frame();
  EXPECT_EQ(face->calls, (std::vector<std::string>{"add", "remove", "add", "render"}));
  face->calls.clear();
  face->dispose();
  EXPECT_EQ(face->parent(), nullptr);
  stage->addChild(face);
  face->sendRender();
  frame();
  EXPECT_TRUE(face->calls.empty());
}

// Writing the same record again is not skipped as unchanged, so a caller can alter a record in
// place and set it again to refresh. reset() comes first, so onDataUpdate() starts from a cleared
// state.
TEST_F(UIComponentTest, EachDataWriteRunsResetThenOnDataUpdate) {
  auto face = rt::make<Face>();
  auto record = rt::make<rt::PlainObject>();
  face->setData(rt::Value(record));
  face->setData(rt::Value(record));
  EXPECT_EQ(face->data().asObject(), record.get());
  EXPECT_EQ(face->calls, (std::vector<std::string>{"reset", "data", "reset", "data"}));
}

// The face listens to itself and to its own child, so a handler that owned its target would form a
// cycle and keep both alive. The weak references expire, so these handlers do not own the face.
TEST_F(UIComponentTest, ABoundFaceWithItsListenersIsFreedWhenDroppedAndIdentityStillMatches) {
  Artwork art;
  auto face = rt::make<Face>(art.clip);
  stage->addChild(art.holder);
  frame();
  face->btn_sub->addEventListener("click", rt::Fn(face.get(), &Face::onClick));
  face->addEventListener("ping", rt::Fn(face.get(), &Face::onClick));
  face->btn_sub->dispatchEvent(rt::make<rt::Event>("click"));
  EXPECT_EQ(face->count("click"), 1);
  // A second Fn built from the same object and method counts as equal to the first. Removing a
  // listener relies on this, as callers do not keep the Fn they added.
  EXPECT_TRUE(face->btn_sub->hasRecord("click", rt::Fn(face.get(), &Face::onClick)));
  face->btn_sub->removeEventListener("click", rt::Fn(face.get(), &Face::onClick));
  EXPECT_FALSE(face->btn_sub->hasEventListener("click"));
  // Added again so that the face is dropped with its listeners still in place.
  face->btn_sub->addEventListener("click", rt::Fn(face.get(), &Face::onClick));

  rt::Weak<Face> weakFace = face;
  rt::Weak<SubButton> weakSub = face->btn_sub;
  stage->removeChild(*art.holder);
  face = nullptr;
  // Replaces every reference of the artwork at once. The old holder still contained the face,
  // which had taken the clip's place, so clearing the local pointer alone would not free it.
  art = Artwork();
  EXPECT_TRUE(weakFace.expired());
  EXPECT_TRUE(weakSub.expired());
}

}  // namespace uitest
