// A screen in a desktop window through SDL2: the stage is drawn at the draw pass of every frame
// (the same renderer and frame buffer as the headless screen) and shown; pointer, touch and key
// input go to the stage's input router at stage coordinates, and the hand cursor shows over a
// button-mode sprite; resizing the window resizes the stage's viewport; minimising or hiding it
// sends the application to the background and restoring it brings it back (as the system's own
// background and foreground events do); closing it quits the runtime.
#pragma once

#include <cstdint>
#include <string>

#include "rt/codec/Image.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;
union SDL_Event;

namespace rt {

class WindowScreen {
 public:
  // True when a display can be opened (a desktop session or a virtual X server).
  static bool displayAvailable();

  // Opens a window of the stage's viewport size; raises an IllegalOperationError without a display.
  WindowScreen(Stage& stage, const std::string& title, uint32_t backgroundColor = 0xFFFFFF);
  ~WindowScreen();
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  // Takes pending window events, draws the stage and shows it, at every frame's draw pass.
  void attach(Runtime& runtime);
  void detach();

  // Handles the window's pending events (input, resize, close).
  void pumpEvents();
  // Draws the stage and shows the frame in the window.
  void present();
  // The pixels the window shows for the last frame, read back from the window's renderer.
  Image readPixels();
  // Whether the window shows the hand cursor (the pointer is over a button-mode sprite).
  bool showsHandCursor() const { return m_handShown; }
  // The frame buffer the stage was drawn into.
  const BitmapData& frame() const { return m_screen.frame(); }

 private:
  void handle(const SDL_Event& event);
  Point toStage(double x, double y) const;
  // Makes the texture the size of the frame; true when it was (re)created, holding nothing yet.
  bool ensureTexture(int width, int height);
  // Shows the hand cursor or the arrow, as the object under the pointer asks.
  void updateCursor();

  Ref<Stage> m_stage;
  HeadlessScreen m_screen;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  SDL_Cursor* m_handCursor = nullptr;
  bool m_handShown = false;
  int m_textureWidth = 0;
  int m_textureHeight = 0;
  Runtime* m_runtime = nullptr;
  Runtime::TaskId m_hook = 0;
};

}  // namespace rt
