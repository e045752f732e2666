/*
 * Ties an SDL window to a stage. Once attached, a hook in the draw phase first drains SDL's queue
 * into the stage's input router and then renders, so input takes effect before the frame that
 * follows it. The streaming texture keeps the whole picture between frames, which is why redrawn
 * rectangles are enough to bring it up to date. Pointer and touch positions pass through the
 * inverse of the stage's content matrix on their way in.
 */
#include "rt/screen/WindowScreen.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "rt/app/Application.h"
#include "rt/core/Error.h"
#include "rt/core/UncaughtError.h"
#include "rt/display/InputRouter.h"
#include "rt/screen/KeyCodes.h"

namespace rt {

bool WindowScreen::displayAvailable() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  // SDL counts initialisations per subsystem, so this probe and its matching quit leave video
  // running if a window already uses it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return true;
}

WindowScreen::WindowScreen(Stage& stage, const std::string& title, uint32_t backgroundColor)
    : m_stage(ref(&stage)), m_screen(stage, backgroundColor) {
  // Touches arrive as touch events; the pointer events SDL would make from them are not wanted.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // A constructor that throws does not run the destructor, so each failure below has to give back
  // what was acquired before it.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw IllegalOperationError(std::string("No display for a window: ") + SDL_GetError());
  // A viewport side of 0 becomes 1, so the window is not asked for with an empty size.
  m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, stage.viewportWidth()),
                              std::max(1, stage.viewportHeight()), SDL_WINDOW_RESIZABLE);
  if (m_window) m_renderer = SDL_CreateRenderer(m_window, -1, 0);
  // A failed window leaves the renderer null too, so this one test covers both failures.
  if (!m_renderer) {
    // The message is copied first because the clean-up calls can replace SDL's current error.
    std::string error = SDL_GetError();
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw IllegalOperationError("Cannot open a window: " + error);
  }
}

// The hook captures this object, so it is removed before anything it uses is destroyed. The
// texture then goes before its renderer, and the renderer before its window.
WindowScreen::~WindowScreen() {
  detach();
  if (m_texture) SDL_DestroyTexture(m_texture);
  if (m_handCursor) {
    // The default cursor is put back first, so the cursor being freed is not the active one.
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(m_handCursor);
  }
  SDL_DestroyRenderer(m_renderer);
  SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // With no other part of SDL in use (sound), SDL's own helpers (its bus connection) go too.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Detaching first keeps this screen to one hook at a time, even when attached twice. The runtime
// is held by plain pointer, so it must stay alive until detach or the destructor has run.
void WindowScreen::attach(Runtime& runtime) {
  detach();
  m_runtime = &runtime;
  m_hook = runtime.addFrameHook(Runtime::FramePhase::Draw, [this] {
    pumpEvents();
    present();
  });
}

void WindowScreen::detach() {
  // A null runtime means not attached, which makes repeated calls do nothing.
  if (!m_runtime) return;
  m_runtime->removeFrameHook(m_hook);
  m_runtime = nullptr;
}

void WindowScreen::pumpEvents() {
  SDL_Event event;
  // An error escaping a listener of one input event does not lose the events after it.
  while (SDL_PollEvent(&event)) runGuarded([&] { handle(event); });
  // Runs once after the whole queue, and also when no event came, so the cursor follows the
  // router's latest state rather than each motion.
  updateCursor();
}

void WindowScreen::updateCursor() {
  bool hand = m_stage->input().wantsHandCursor();
  if (hand == m_handShown) return;
  // Created on first need and kept for later use; if SDL cannot make it, the default cursor is set
  // instead.
  if (hand && !m_handCursor) m_handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_SetCursor(hand && m_handCursor ? m_handCursor : SDL_GetDefaultCursor());
  m_handShown = hand;
}

// The content matrix maps stage to window, so its inverse is applied: with a scale of 2 followed
// by a shift of 10, window x = 110 becomes stage x = 50.
Point WindowScreen::toStage(double x, double y) const {
  return m_stage->contentMatrix().inverted().transformPoint({x, y});
}

void WindowScreen::handle(const SDL_Event& event) {
  InputRouter& input = m_stage->input();
  switch (event.type) {
    case SDL_QUIT:
      // Events can be pumped without a runtime, in which case closing has nothing to quit.
      if (Runtime::exists()) Runtime::current().quit(0);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The texture is not touched here; present replaces it once the rendered frame has
          // another size.
          m_stage->setViewportSize(event.window.data1, event.window.data2);
          break;
        // A minimised or hidden window is the desktop's background; restored, the foreground.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          Application::instance().deactivate();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          Application::instance().activate();
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Application::instance().deactivate();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Application::instance().activate();
      break;
    case SDL_MOUSEMOTION: {
      // Mouse events made from touches are dropped here as well as by the hint, or one touch would
      // reach the router twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Point p = toStage(event.motion.x, event.motion.y);
      input.pointerMove(p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      Point p = toStage(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.pointerDown(p.x, p.y);
      else
        input.pointerUp(p.x, p.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // The position is the mouse state at the time of handling, not one stored with the event.
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      Point p = toStage(x, y);
      input.wheel(p.x, p.y, event.wheel.y);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, so 0.25 across a window 800 wide is
      // x = 200.
      int w = 0, h = 0;
      SDL_GetWindowSize(m_window, &w, &h);
      Point p = toStage(event.tfinger.x * w, event.tfinger.y * h);
      int id = static_cast<int>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN)
        input.touchBegin(id, p.x, p.y);
      else if (event.type == SDL_FINGERMOTION)
        input.touchMove(id, p.x, p.y);
      else
        input.touchEnd(id, p.x, p.y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      SDL_Keycode key = event.key.keysym.sym;
      uint32_t code = keyCodeOf(key);
      // Printable keys carry their character (shifted letters as capitals).
      uint32_t charCode = 0;
      if (key >= 32 && key < 127) {
        charCode = static_cast<uint32_t>(key);
        // SDL's key symbol ignores Shift, so 'a' (97) becomes 'A' (65) here.
        if ((event.key.keysym.mod & KMOD_SHIFT) && key >= 'a' && key <= 'z') charCode -= 32;
      } else if (key == SDLK_RETURN) {
        // Return lies below the printable range and needs its own case.
        charCode = 13;
      }
      if (event.type == SDL_KEYDOWN)
        input.keyDown(code, charCode);
      else
        input.keyUp(code, charCode);
      break;
    }
    default:
      break;
  }
}

bool WindowScreen::ensureTexture(int width, int height) {
  // A texture that could not be created stays null, so the next frame tries again.
  if (m_texture && m_textureWidth == width && m_textureHeight == height) return false;
  if (m_texture) SDL_DestroyTexture(m_texture);
  // Four bytes a pixel with the top byte ignored, matching the layout of cairo's 32-bit pixels.
  m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  m_textureWidth = width;
  m_textureHeight = height;
  return true;
}

void WindowScreen::present() {
  const BitmapData& frame = m_screen.renderFrame();
  cairo_surface_t* surface = frame.surface();
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  if (ensureTexture(frame.width(), frame.height())) {
    // A new texture has no earlier picture to build on, so the whole frame is uploaded.
    SDL_UpdateTexture(m_texture, nullptr, pixels, stride);
  } else {
    // Only what the frame redrew goes to the texture.
    for (const cairo_rectangle_int_t& r : m_screen.redrawn()) {
      SDL_Rect rect{r.x, r.y, r.width, r.height};
      // The start is offset to the rectangle's first pixel while the stride stays the full
      // frame's: with a stride of 3200, x = 10 and y = 2 begin at byte 6440.
      SDL_UpdateTexture(m_texture, &rect, pixels + r.y * stride + r.x * 4, stride);
    }
  }
  SDL_RenderClear(m_renderer);
  SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
  SDL_RenderPresent(m_renderer);
}

// Reads the texture as the last present left it, without rendering the stage again, so present
// must have run before.
Image WindowScreen::readPixels() {
  // What was presented is gone from the back buffer; copy the frame in again and read that.
  SDL_RenderClear(m_renderer);
  SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  Image image{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h), false};
  if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, image.argb.data(),
                           w * 4) != 0)
    throw IOError(std::string("Cannot read the window's pixels: ") + SDL_GetError());
  // The top byte read back carries no useful alpha, so every pixel is made opaque.
  for (uint32_t& p : image.argb) p |= 0xFF000000u;
  return image;
}

}  // namespace rt
