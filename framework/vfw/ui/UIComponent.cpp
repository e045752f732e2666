/*
 * Binds an artwork's named parts to the fields of a component and runs the component's stage,
 * render and data hooks. setSkin leads the binding: bindParts walks the field map and bindPart
 * settles one part, which may call setSkin of a sub-component and so descend the artwork.
 * Rendering rests on the _changed mark, set by sendRender and by changes of children, and cleared
 * by the render listener that is attached only while on the stage.
 */
#include "vfw/ui/UIComponent.h"

#include <utility>

#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"
#include "vfw/VfwSetting.h"
#include "vfw/ui/PartIndex.h"
#include "vfw/utils/Mapper.h"

namespace vfw::ui {

namespace {

// Sets `target`'s matrix to `part`'s and `part`'s to the identity: target stands where part stood.
void takeMatrix(rt::DisplayObject& target, rt::DisplayObject& part) {
  // The copy has to come first: after the reset the part has only the identity left to give.
  target.setMatrix(part.matrix());
  part.setMatrix(rt::Matrix{});
}

// A part that the field of `owner` cannot take: a programming error of the component class.
[[noreturn]] void refusePart(const rt::Class& owner, const std::string& field,
                             const std::string& typeName, const std::string& why) {
  throw rt::TypeError("The part " + field + " of the skin of " + owner.qualifiedName() +
                      " matches the field " + field + " of type " + typeName + ", " + why);
}

}  // namespace

UIComponent::UIComponent(rt::Ref<rt::DisplayObject> skin, bool autoViewSize, double w, double h)
    : m_initialSkin(std::move(skin)),
      _width(w),
      _height(h),
      _autoSize(autoViewSize),
      m_removedListener(rt::Fn::weak(this, &UIComponent::onRemovedFromStage)),
      m_renderListener(rt::Fn::weak(this, &UIComponent::onRenderEvent)) {
  // Stays registered when the component leaves the stage, so that each return attaches the other
  // two listeners again.
  addEventListener(rt::Event::ADDED_TO_STAGE, rt::Fn(this, &UIComponent::onAddedToStage));
  setScale(VfwSetting::UIScale);
}

UIComponent::~UIComponent() = default;

void UIComponent::didConstruct() {
  VeSprite::didConstruct();
  // Emptied by the exchange, so the member does not hold on to the artwork after a later setSkin
  // replaces it.
  if (m_initialSkin) setSkin(std::exchange(m_initialSkin, nullptr));
}

void UIComponent::onAddedToStage(rt::Event&) {
  addEventListener(rt::Event::REMOVED_FROM_STAGE, m_removedListener);
  addEventListener(rt::Event::RENDER, m_renderListener);
  // A mark made off the stage could not invalidate anything; this call asks for the pass it still
  // needs.
  sendRender();
  onAddToStage();
}

void UIComponent::onRemovedFromStage(rt::Event&) {
  removeEventListener(rt::Event::REMOVED_FROM_STAGE, m_removedListener);
  removeEventListener(rt::Event::RENDER, m_renderListener);
  onRemoveFromStage();
}

void UIComponent::onRenderEvent(rt::Event&) {
  if (!_changed) return;
  // Cleared before the hook, so that a sendRender or addChild made inside onRender marks the
  // component for a later pass instead of being wiped out.
  _changed = false;
  onRender();
}

void UIComponent::sendRender() {
  _changed = true;
  if (rt::Stage* s = stage()) s->invalidate();
}

rt::DisplayObject& UIComponent::addChild(rt::Ref<rt::DisplayObject> child) {
  _changed = true;
  return VeSprite::addChild(std::move(child));
}

rt::DisplayObject& UIComponent::addChildAt(rt::Ref<rt::DisplayObject> child, int index) {
  _changed = true;
  return VeSprite::addChildAt(std::move(child), index);
}

rt::Ref<rt::DisplayObject> UIComponent::removeChild(rt::DisplayObject& child) {
  if (child.parent() != this) return rt::ref(&child);
  _changed = true;
  return VeSprite::removeChild(child);
}

rt::Ref<rt::DisplayObject> UIComponent::removeChildAt(int index) {
  rt::Ref<rt::DisplayObject> child = VeSprite::removeChildAt(index);
  _changed = true;
  return child;
}

rt::Ref<rt::DisplayObjectContainer> UIComponent::skinAsContainer() const {
  rt::Ref<rt::DisplayObject> s = skin();
  return rt::ref(s ? s->asContainer() : nullptr);
}

void UIComponent::setSkin(rt::Ref<rt::DisplayObject> skin) {
  // An old artwork that has meanwhile moved to another parent is left there.
  if (_skin && _skin->parent() == this) removeChild(*_skin);
  _skin = std::move(skin);
  if (!_skin) {
    rt::trace("皮肤设置不能为空!");
    return;
  }
  rt::Ref<rt::DisplayObject> artwork = _skin;  // a hook may replace the skin
  if (rt::DisplayObjectContainer* container = artwork->asContainer()) bindParts(*container);
  rt::DisplayObjectContainer* place = artwork->parent();
  // Has to run before addChild below, which takes the artwork out of its parent and with it the
  // index. With the artwork at index 3 of another parent, the component goes in at 3 and the
  // artwork, pushed to 4, then moves into the component.
  if (place && place != this) place->addChildAt(rt::ref(this), place->getChildIndex(*artwork));
  addChild(artwork);
  onSkinComplete();
  sendRender();
}

// Goes through the fields in name order, that of the map, and asks the artwork for each; a field
// without a part costs one lookup and no type search.
void UIComponent::bindParts(rt::DisplayObjectContainer& artwork) {
  UiMap uimap = utils::Mapper::getVariablesMapObj(*this);
  hackUiMap(uimap);
  const rt::Class& own = rtClass();
  // The children by name and the last type looked up are kept from one part to the next while
  // the binding runs no code of the program, which could rename or move children or register
  // classes.
  PartIndex parts(artwork);
  // Points at a value inside uimap, which holds because the map is not changed after hackUiMap.
  // The saving is for neighbours in name order: btn_cancel and btn_ok of one type search the class
  // once.
  const std::string* lastTypeName = nullptr;
  const rt::Class* lastType = nullptr;
  for (const auto& [field, typeName] : uimap) {
    const size_t hash = rt::fieldNameHash(field);
    rt::DisplayObject* part = parts.find(field, hash);
    if (!part) continue;
    if (!lastTypeName || *lastTypeName != typeName) {
      lastType = rt::ClassSpace::global().find(typeName);
      lastTypeName = &typeName;
    }
    // On false, code of the program may have run. From here on find scans the artwork for the rest
    // of this binding, and the next part looks its type up afresh.
    if (!bindPart(own, field, hash, typeName, lastType, *part)) {
      parts.forget();
      lastTypeName = nullptr;
    }
  }
  utils::Mapper::recycleVariablesMap(uimap);
}

// Decides by what the field holds once an empty field of a program class has been filled: a
// UIComponent, nothing, another display object, or something unusable. UIComponent has to be
// tested before DisplayObject, since it is one too and would otherwise be placed beside the part
// without getting it as its skin.
bool UIComponent::bindPart(const rt::Class& own, const std::string& field, size_t fieldHash,
                           const std::string& typeName, const rt::Class* type,
                           rt::DisplayObject& part) {
  rt::Ref<rt::DisplayObject> keep = rt::ref(&part);  // a sub-binding moves the part
  // Ends in a throw, so the lines after each check may rely on type and slot being non-null.
  auto fail = [&](const std::string& why) { refusePart(own, field, typeName, why); };
  if (!type || !type->is(rt::ClassKind::DisplayObject)) fail("which is not a display class");
  const rt::Field* slot = own.field(field, fieldHash);
  if (!slot || !slot->set) fail("which the class cannot write");

  rt::Value current = slot->get(*this);
  // An empty field of a runtime class stays empty here and takes the part itself further down.
  if (!current.asObject() && !type->isRuntimeClass()) {
    if (!type->hasFactory()) fail("which cannot be created without arguments");
    current = rt::Value(type->create());
    slot->set(*this, current);
  }
  if (auto* sub = current.asPtr<UIComponent>()) {
    // The skin is set before the matrix moves, so that an overriding setSkin still finds the part
    // as it was placed: Ve9Grid reads the shown size from the part's scale and then resets that
    // scale.
    sub->setSkin(keep);
    if (sub->takesPartMatrix()) takeMatrix(*sub, part);
  } else if (!current.asObject()) {
    if (!type->isInstance(part)) fail("but the part is a " + part.rtClass().qualifiedName());
    slot->set(*this, rt::Value(keep));
    // Only interactive objects can be text fields; the test spares a failing cast per part.
    if (auto* text = part.asInteractive() ? dynamic_cast<rt::TextField*>(&part) : nullptr;
        text && !text->editable() && !text->selectable()) {
      text->setMouseEnabled(false);
      text->setMouseWheelEnabled(false);
    }
    return !slot->accessor;  // a data member was written: nothing of the program ran
  } else if (auto* shown = current.asPtr<rt::DisplayObject>()) {
    rt::DisplayObjectContainer* place = part.parent();
    place->addChildAt(rt::ref(shown), place->getChildIndex(part));
    takeMatrix(*shown, part);
  } else {
    fail("but holds a " + current.asObject()->rtClass().qualifiedName());
  }
  // A constructor, a nested setSkin or a field's accessor may have run on the ways that lead here,
  // so the caller's lookups are no longer to be relied on.
  return false;
}

double UIComponent::width() const {
  // The flag is read at each call: turning automatic sizing off brings back the size stored
  // earlier, not the size last drawn.
  return _autoSize ? VeSprite::width() : _width;
}

void UIComponent::setWidth(double v) {
  if (_autoSize)
    VeSprite::setWidth(v);
  else
    _width = v;
}

double UIComponent::height() const {
  return _autoSize ? VeSprite::height() : _height;
}

void UIComponent::setHeight(double v) {
  if (_autoSize)
    VeSprite::setHeight(v);
  else
    _height = v;
}

void UIComponent::setData(rt::Value data) {
  // Stored first, so that both reset and onDataUpdate already see the new value through data().
  _data = std::move(data);
  reset();
  onDataUpdate();
}

namespace {
const rt::ClassRegistration registration = rt::describe<UIComponent>().base<display::VeSprite>();
}

}  // namespace vfw::ui
