// The base of every skinned control, panel face and message.
//
// Skin binding. Setting the skin binds the artwork's named parts to the component's declared public
// fields of the same names (registered with rt::describe, as `.field("btn_ok", &Face::btn_ok)`):
//   - a part without a matching field, or a field without a matching part, is left alone;
//   - an empty field whose declared type is a class of the program (not one of the runtime's own)
//     gets a new instance of that class, created by qualified name;
//   - a field holding a UIComponent takes the part as its skin: the sub-component binds the part's
//     parts in turn, stands where the part stood with the part's matrix (unless it keeps its own
//     position, see takesPartMatrix), and the part sits at its origin;
//   - an empty field of a runtime class gets the part itself; a static text part (neither editable
//     nor selectable) stops taking pointer input;
//   - a field holding some other display object puts it into the part's parent directly below the
//     part, with the part's matrix, and leaves the part in place at the identity.
// A part matching a field whose type is not a display class raises rt::TypeError naming the
// class, the field and the part. hackUiMap sees the field map (name to declared type) first and
// may change it. The component then takes the artwork's place in the artwork's parent and puts
// the artwork on top of its own children; onSkinComplete and sendRender follow. A skin given to
// the constructor is bound once construction is complete, so that subclasses' fields and
// overrides take part.
//
// Stage hooks. On the stage the component listens for the render event; sendRender marks it and
// invalidates the stage, and each render pass runs onRender once when marked, however many
// sendRender calls came before. Adding or removing children marks it without invalidating.
// All these registrations go through the listener book and hold the component weakly.
//
// Size. With automatic sizing on, width and height are the drawn size, as for any container;
// with it off they are the stored size (50 x 50 unless written), and writing only stores them.
#pragma once

#include <map>
#include <string>

#include "rt/core/Value.h"
#include "rt/display/DisplayObjectContainer.h"
#include "vfw/display/VeSprite.h"
#include "vfw/interfaces/IReset.h"

namespace vfw::ui {

class UIComponent : public display::VeSprite, public interfaces::IReset {
 public:
  // Field name to declared type name, as the binding uses it.
  using UiMap = std::map<std::string, std::string>;

  explicit UIComponent(rt::Ref<rt::DisplayObject> skin = nullptr, bool autoViewSize = true,
                       double w = 50, double h = 50);
  ~UIComponent() override;
  void didConstruct() override;

  // --- Hooks (nothing in the base class) ---------------------------------------------------
  // After the component has come onto the stage (after its first sendRender).
  virtual void onAddToStage() {}
  // After the component has left the stage (not on dispose).
  virtual void onRemoveFromStage() {}
  // Once per render pass in which the component was marked.
  virtual void onRender() {}
  // After a skin has been bound, before its sendRender.
  virtual void onSkinComplete() {}
  // After each data write, after reset.
  virtual void onDataUpdate() {}
  // Returns to the empty state; runs before onDataUpdate on each data write.
  void reset() override {}
  // Steers the binding: called with the field map before any field is bound.
  virtual void hackUiMap(UiMap& uimap) { (void)uimap; }

  // Marks the component for onRender and, on the stage, asks for a render pass.
  virtual void sendRender();

  // Children: additions and removals mark the component for the next render pass.
  rt::DisplayObject& addChild(rt::Ref<rt::DisplayObject> child) override;
  rt::DisplayObject& addChildAt(rt::Ref<rt::DisplayObject> child, int index) override;
  // Removes the object when it is a child of the component, else does nothing; returns it.
  rt::Ref<rt::DisplayObject> removeChild(rt::DisplayObject& child) override;
  rt::Ref<rt::DisplayObject> removeChildAt(int index) override;

  // The artwork, or null; skinAsContainer gives it when it is a container.
  virtual rt::Ref<rt::DisplayObject> skin() const { return _skin; }
  virtual rt::Ref<rt::DisplayObjectContainer> skinAsContainer() const;
  // Binds the artwork (see the header comment); null traces "皮肤设置不能为空!" and binds nothing.
  virtual void setSkin(rt::Ref<rt::DisplayObject> skin);

  // The drawn size with automatic sizing, else the stored one.
  double width() const override;
  void setWidth(double v) override;
  double height() const override;
  void setHeight(double v) override;

  // The data shown; each write (also of the same value) runs reset, then onDataUpdate.
  virtual const rt::Value& data() const { return _data; }
  virtual void setData(rt::Value data);

  virtual bool autoViewSize() const { return _autoSize; }
  virtual void setAutoViewSize(bool v) { _autoSize = v; }

  // Whether the binding gives this component the matrix of the part it skins (a component that
  // positions itself answers false).
  virtual bool takesPartMatrix() const { return true; }

  // Whether the component is marked for onRender.
  bool renderPending() const { return _changed; }

 private:
  void onAddedToStage(rt::Event& event);
  void onRemovedFromStage(rt::Event& event);
  void onRenderEvent(rt::Event& event);
  // Binds the parts of the artwork to the fields (step by step as the header describes).
  void bindParts(rt::DisplayObjectContainer& artwork);
  // Binds one part to its field (`fieldHash` being the name's rt::fieldNameHash), `type` being
  // the class its declared type names (or null); returns whether nothing but the runtime ran, so
  // that lookups made before still hold.
  bool bindPart(const rt::Class& own, const std::string& field, size_t fieldHash,
                const std::string& typeName, const rt::Class* type, rt::DisplayObject& part);

  rt::Ref<rt::DisplayObject> _skin;
  // The constructor's skin, bound when construction is complete.
  rt::Ref<rt::DisplayObject> m_initialSkin;
  double _width;
  double _height;
  bool _autoSize;
  bool _changed = false;
  rt::Value _data;
  // The stage-time listeners, bound once: a component that comes and goes (a pooled notice)
  // registers them again without making new bindings.
  rt::Fn m_removedListener;
  rt::Fn m_renderListener;
};

}  // namespace vfw::ui
