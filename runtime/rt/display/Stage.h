// The root of the display tree and the frame driver.
//
// Sizes. The authored size is what the content was made for; the viewport is the window or
// screen in pixels. In NoScale mode the stage is as large as the viewport and a viewport change
// sends the resize event; in the other modes the stage keeps the authored size and is scaled into
// the viewport (contentMatrix()), aligned as `align` says.
//
// Frames. The stage attaches to the runtime's frame phases: at enter-frame the playing clips on
// the stage move on and every display object with a listener gets enterFrame; then the frame
// scripts run; then exitFrame; at render, only after invalidate(), the render event goes to the
// objects on the stage; drawing is the screen's part.
#pragma once

#include <cstdint>
#include <memory>

#include "rt/core/ReusedEvent.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/StageTypes.h"
#include "rt/loop/Runtime.h"

namespace rt {

class MovieClip;

class InputRouter;
class InteractiveObject;

class Stage : public DisplayObjectContainer {
 public:
  // A stage for content authored at the size, attached to the current runtime's frames.
  explicit Stage(int authoredWidth = 720, int authoredHeight = 1280);
  ~Stage() override;

  // The stage's size in stage units (the viewport's in NoScale mode, else the authored size).
  int stageWidth() const;
  int stageHeight() const;
  int authoredWidth() const { return m_authoredWidth; }
  int authoredHeight() const { return m_authoredHeight; }

  // The window or screen size in pixels; a change sends resize when it changes the stage size.
  int viewportWidth() const { return m_viewportWidth; }
  int viewportHeight() const { return m_viewportHeight; }
  void setViewportSize(int width, int height);
  // The device screen's size in pixels (what full screen would show).
  int fullScreenWidth() const { return m_screenWidth; }
  int fullScreenHeight() const { return m_screenHeight; }
  void setFullScreenSize(int width, int height);

  StageScaleMode scaleMode() const { return m_scaleMode; }
  void setScaleMode(StageScaleMode mode);
  StageAlign align() const { return m_align; }
  void setAlign(StageAlign align);
  // Stage coordinates to viewport pixels, from the scale mode and alignment.
  Matrix contentMatrix() const;

  StageDisplayState displayState() const { return m_displayState; }
  // Changing the state sends the fullScreen event.
  void setDisplayState(StageDisplayState state);

  // The object that takes key input, or null.
  InteractiveObject* focus() const { return m_focus.get(); }
  void setFocus(InteractiveObject* object);

  // Asks for a render event before the next drawing.
  void invalidate() { m_invalidated = true; }
  bool invalidated() const { return m_invalidated; }

  double frameRate() const;
  void setFrameRate(double fps);

  // The pointer's last position in stage coordinates.
  double pointerX() const { return m_pointerX; }
  double pointerY() const { return m_pointerY; }
  void setPointerPosition(double x, double y);

  // Pointer, touch and key input, to inject events at stage coordinates.
  InputRouter& input() { return *m_input; }

  // The frame passes, as the runtime runs them; public so that a test can run one in isolation.
  void enterFrame();
  void runFrameScripts();
  void exitFrame();
  void render();

  // The stage's own bounds are its children's; it has no position of its own to set.
  bool hitTestContent(const Point& local, bool shapeFlag) const override;

 private:
  // Sends resize when the stage size differs from the size last announced.
  void announceSize();
  // Sends a plain event of the type to each object of a list made before the first is called;
  // an error escaping one object's listeners is reported and the others still hear the event.
  void sendEach(const std::vector<Ref<DisplayObject>>& objects, ReusedEvent<>& event,
                const char* type);
  // Sends the type to every live display object listening for it (on the stage or not).
  void sendListeners(ReusedEvent<>& event, const char* type);

  std::unique_ptr<InputRouter> m_input;
  Weak<InteractiveObject> m_focus;
  std::vector<Runtime::TaskId> m_hooks;
  int m_authoredWidth;
  int m_authoredHeight;
  int m_viewportWidth;
  int m_viewportHeight;
  int m_screenWidth;
  int m_screenHeight;
  int m_announcedWidth;
  int m_announcedHeight;
  double m_pointerX = 0;
  double m_pointerY = 0;
  StageScaleMode m_scaleMode = StageScaleMode::ShowAll;
  StageAlign m_align = StageAlign::Center;
  StageDisplayState m_displayState = StageDisplayState::Normal;
  bool m_invalidated = false;
  // Storage of the frame passes' lists and events, kept from frame to frame so that a frame
  // allocates nothing; a pass takes the list for its run (a nested pass makes its own).
  std::vector<Ref<MovieClip>> m_clips;
  std::vector<Ref<DisplayObject>> m_listeners;
  ReusedEvent<> m_enterFrameEvent;
  ReusedEvent<> m_exitFrameEvent;
  ReusedEvent<> m_renderEvent;
};

}  // namespace rt
