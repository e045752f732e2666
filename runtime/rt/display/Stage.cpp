/*
 * Drives the frame passes over the display tree and maps the authored size onto the viewport. The
 * constructor hooks the four passes into the runtime; each pass gathers a list of referenced
 * objects first and then calls them one by one under runGuarded, so changes to the tree during a
 * pass do not disturb its list. The passes share m_clips and m_listeners as reusable storage. Size
 * and scale mode changes meet in announceSize(), which decides whether a resize event is due.
 */
#include "rt/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "rt/core/ClassBuilder.h"
#include "rt/core/UncaughtError.h"
#include "rt/display/DisplayRegistry.h"
#include "rt/display/InputRouter.h"
#include "rt/display/MovieClip.h"

namespace rt {

namespace {

// The playing clips on the stage, parents before their children.
void collectClips(DisplayObject& o, std::vector<Ref<MovieClip>>& out) {
  // Takes stopped clips too; advancePlayhead() returns at once for them, while runPendingScript()
  // may still have a script to run.
  if (MovieClip* clip = o.asMovieClip()) out.push_back(rt::ref(clip));
  if (DisplayObjectContainer* c = o.asContainer())
    for (const Ref<DisplayObject>& child : c->children()) collectClips(*child, out);
}

void collectListeners(DisplayObject& o, std::string_view type,
                      std::vector<Ref<DisplayObject>>& out) {
  if (o.hasEventListener(type)) out.push_back(rt::ref(&o));
  if (DisplayObjectContainer* c = o.asContainer())
    for (const Ref<DisplayObject>& child : c->children()) collectListeners(*child, type, out);
}

}  // namespace

Stage::Stage(int authoredWidth, int authoredHeight)
    : m_input(std::make_unique<InputRouter>(*this)),
      m_authoredWidth(authoredWidth),
      m_authoredHeight(authoredHeight),
      m_viewportWidth(authoredWidth),
      m_viewportHeight(authoredHeight),
      m_screenWidth(authoredWidth),
      m_screenHeight(authoredHeight),
      m_announcedWidth(authoredWidth),
      m_announcedHeight(authoredHeight) {
  setStage(this);
  setName("");
  // Without a runtime no hooks are added, and the passes run only when called directly.
  if (Runtime::exists()) {
    Runtime& rt = Runtime::current();
    using P = Runtime::FramePhase;
    m_hooks.push_back(rt.addFrameHook(P::EnterFrame, [this] { enterFrame(); }));
    m_hooks.push_back(rt.addFrameHook(P::FrameScripts, [this] { runFrameScripts(); }));
    m_hooks.push_back(rt.addFrameHook(P::ExitFrame, [this] { exitFrame(); }));
    m_hooks.push_back(rt.addFrameHook(P::Render, [this] { render(); }));
  }
}

Stage::~Stage() {
  // The hooks capture this, so they must not outlive the stage; a runtime that has already gone
  // has none left to remove.
  if (Runtime::exists())
    for (Runtime::TaskId id : m_hooks) Runtime::current().removeFrameHook(id);
}

int Stage::stageWidth() const {
  return m_scaleMode == StageScaleMode::NoScale ? m_viewportWidth : m_authoredWidth;
}
int Stage::stageHeight() const {
  return m_scaleMode == StageScaleMode::NoScale ? m_viewportHeight : m_authoredHeight;
}

void Stage::setViewportSize(int width, int height) {
  m_viewportWidth = std::max(0, width);
  m_viewportHeight = std::max(0, height);
  announceSize();
}

void Stage::setFullScreenSize(int width, int height) {
  m_screenWidth = width;
  m_screenHeight = height;
}

void Stage::setScaleMode(StageScaleMode mode) {
  m_scaleMode = mode;
  announceSize();
}

void Stage::setAlign(StageAlign align) {
  m_align = align;
}

// Compares stage sizes, not viewport sizes. With 720 by 1280 authored, a viewport of 800 by 600
// sends nothing in ShowAll, but a later switch to NoScale changes the stage to 800 by 600 and
// sends one resize. The new size is stored before the dispatch, so a listener that sets the same
// size again does not cause another event.
void Stage::announceSize() {
  if (stageWidth() == m_announcedWidth && stageHeight() == m_announcedHeight) return;
  m_announcedWidth = stageWidth();
  m_announcedHeight = stageHeight();
  dispatchEvent(make<Event>(Event::RESIZE));
}

Matrix Stage::contentMatrix() const {
  double vw = m_viewportWidth, vh = m_viewportHeight;
  double aw = m_authoredWidth, ah = m_authoredHeight;
  double sx = 1, sy = 1;
  switch (m_scaleMode) {
    case StageScaleMode::NoScale:
      return {};  // the stage is the viewport
    case StageScaleMode::ExactFit:
      sx = vw / aw;
      sy = vh / ah;
      break;
    case StageScaleMode::ShowAll:
      sx = sy = std::min(vw / aw, vh / ah);
      break;
    case StageScaleMode::NoBorder:
      sx = sy = std::max(vw / aw, vh / ah);
      break;
  }
  // Spare space is what the scaled content leaves over, and is negative where it overflows. For
  // 720 by 1280 in a viewport of 1080 by 1280, ShowAll scales by 1 and leaves 360 across, so
  // centring gives tx 180. NoBorder scales by 1.5, making spareY -640 and ty -320, which cuts both
  // ends equally.
  double spareX = vw - aw * sx, spareY = vh - ah * sy;
  double tx = hasAlign(m_align, StageAlign::Left)    ? 0
              : hasAlign(m_align, StageAlign::Right) ? spareX
                                                     : spareX / 2;
  double ty = hasAlign(m_align, StageAlign::Top)      ? 0
              : hasAlign(m_align, StageAlign::Bottom) ? spareY
                                                      : spareY / 2;
  return {sx, 0, 0, sy, tx, ty};
}

void Stage::setDisplayState(StageDisplayState state) {
  if (state == m_displayState) return;
  m_displayState = state;
  dispatchEvent(make<Event>(Event::FULLSCREEN));
}

void Stage::setFocus(InteractiveObject* object) {
  m_focus = object;
}

double Stage::frameRate() const {
  return Runtime::exists() ? Runtime::current().frameRate() : 30;
}
void Stage::setFrameRate(double fps) {
  // The clamp turns a rate of 0 into 0.01; without a runtime the call has no effect.
  if (Runtime::exists()) Runtime::current().setFrameRate(std::clamp(fps, 0.01, 1000.0));
}

void Stage::setPointerPosition(double x, double y) {
  m_pointerX = x;
  m_pointerY = y;
}

void Stage::enterFrame() {
  Ref<Stage> self = rt::ref(this);
  // Taking the member's storage leaves an empty list for a nested pass. The references keep a clip
  // alive, and still advancing, if it leaves the tree during the pass. Clearing before the list is
  // handed back releases them but keeps the capacity.
  std::vector<Ref<MovieClip>> clips = std::exchange(m_clips, {});
  collectClips(*this, clips);
  for (const Ref<MovieClip>& clip : clips) runGuarded([&] { clip->advancePlayhead(); });
  clips.clear();
  m_clips = std::move(clips);
  sendListeners(m_enterFrameEvent, Event::ENTER_FRAME);
}

// Collects the clips afresh, so those added by enterFrame listeners are included. A clip that has
// left the stage is not, and its pending flag stays set.
void Stage::runFrameScripts() {
  Ref<Stage> self = rt::ref(this);
  std::vector<Ref<MovieClip>> clips = std::exchange(m_clips, {});
  collectClips(*this, clips);
  for (const Ref<MovieClip>& clip : clips) runGuarded([&] { clip->runPendingScript(); });
  clips.clear();
  m_clips = std::move(clips);
}

void Stage::exitFrame() {
  sendListeners(m_exitFrameEvent, Event::EXIT_FRAME);
}

void Stage::sendListeners(ReusedEvent<>& event, const char* type) {
  std::vector<Ref<DisplayObject>> listeners = std::exchange(m_listeners, {});
  DisplayRegistry::listeners(type, listeners);
  sendEach(listeners, event, type);
  listeners.clear();
  m_listeners = std::move(listeners);
}

void Stage::render() {
  if (!m_invalidated) return;
  // Cleared before the event goes out, so a listener that calls invalidate() gets another render
  // event in the next pass.
  m_invalidated = false;
  Ref<Stage> self = rt::ref(this);
  std::vector<Ref<DisplayObject>> listeners = std::exchange(m_listeners, {});
  // Searches this stage's tree, parents first, whereas sendListeners() asks the registry and also
  // reaches objects off the stage.
  collectListeners(*this, Event::RENDER, listeners);
  sendEach(listeners, m_renderEvent, Event::RENDER);
  listeners.clear();
  m_listeners = std::move(listeners);
}

void Stage::sendEach(const std::vector<Ref<DisplayObject>>& objects, ReusedEvent<>& event,
                     const char* type) {
  for (const Ref<DisplayObject>& o : objects) {
    runGuarded([&] { o->dispatchEvent(event.next(type)); });
    // Outside the guarded call, so the shared event is finished with even after a listener's
    // error, before the next object gets it.
    event.done();
  }
}

bool Stage::hitTestContent(const Point&, bool) const {
  return false;
}

namespace {
const ClassRegistration registration = describe<Stage>()
                                           .base<DisplayObjectContainer>()
                                           .runtimeClass()
                                           .noFactory()
                                           .property("stageWidth", &Stage::stageWidth, nullptr)
                                           .property("stageHeight", &Stage::stageHeight, nullptr);
}

}  // namespace rt
