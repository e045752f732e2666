/*
 * Turns signals from the device into events on one shared object and passes quit requests to the
 * running runtime. The foreground flag filters out repeated signals, while the quit flag lives
 * outside the object, so command() needs no instance. Static initialisers at the end register the
 * classes and install the handler that turns escaped errors into events.
 */
#include "rt/app/Application.h"

#include "rt/app/Keyboard.h"
#include "rt/app/UncaughtErrorEvent.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/KeyboardEvent.h"
#include "rt/core/UncaughtError.h"
#include "rt/loop/Runtime.h"

namespace rt {

namespace {
bool& quitFlag() {
  static bool flag = false;
  return flag;
}
}  // namespace

Application& Application::instance() {
  static const Ref<Application> app = make<Application>();
  return *app;
}

void Application::activate() {
  if (m_active) return;
  // Set before dispatching, so a listener that asks active() gets the new state.
  m_active = true;
  dispatchEvent(make<Event>(Event::ACTIVATE));
}

void Application::deactivate() {
  if (!m_active) return;
  m_active = false;
  dispatchEvent(make<Event>(Event::DEACTIVATE));
}

bool Application::keyDown(uint32_t keyCode, uint32_t charCode) {
  // Listeners run first, as their answer decides whether the back key quits.
  const bool proceed =
      dispatchEvent(make<KeyboardEvent>(KeyboardEvent::KEY_DOWN, false, true, keyCode, charCode));
  if (proceed && keyCode == Keyboard::BACK && Runtime::exists()) Runtime::current().quit(0);
  return proceed;
}

void Application::keyUp(uint32_t keyCode, uint32_t charCode) {
  dispatchEvent(make<KeyboardEvent>(KeyboardEvent::KEY_UP, false, false, keyCode, charCode));
}

void Application::exit(int code) {
  Runtime::current().quit(code);
}

void Application::command(std::string_view name) {
  if (name != "quit") return;
  // Recorded before the runtime check, so the request is kept even when no loop is running.
  quitFlag() = true;
  if (Runtime::exists()) Runtime::current().quit(0);
}

bool Application::quitRequested() {
  return quitFlag();
}

void Application::clearQuitRequest() {
  quitFlag() = false;
}

namespace {
const ClassRegistration registration =
    describe<Application>().base<EventDispatcher>().runtimeClass().noFactory();
const ClassRegistration uncaughtRegistration =
    describe<UncaughtErrorEvent>().base<Event>().runtimeClass().noFactory();

// Errors that escape the runtime's callbacks reach the application object as events.
const UncaughtErrorHandler previousHandler = setUncaughtErrorHandler([](const Error& error) {
  Application::instance().dispatchEvent(make<UncaughtErrorEvent>(error));
});
}  // namespace

}  // namespace rt
