#include "QaSession.h"

#include <cstdio>
#include <filesystem>

#include "kelloader/KELLoaderStarter.h"
#include "kelloader/ui/KELLoaderUI.h"
#include "rt/app/Multitouch.h"
#include "rt/codec/Json.h"
#include "rt/core/Trace.h"
#include "rt/display/InputRouter.h"

namespace kelloader::app {

QaSession::QaSession(rt::Runtime& runtime, rt::Stage& stage, rt::HeadlessScreen* screen,
                     std::vector<std::string> answers, std::string screenshotDir,
                     double idleTimeoutSeconds, double runSeconds)
    : m_runtime(runtime),
      m_stage(stage),
      m_screen(screen),
      m_answers(std::move(answers)),
      m_screenshotDir(std::move(screenshotDir)),
      m_idleTimeoutMs(static_cast<int64_t>(idleTimeoutSeconds * 1000)),
      m_runMs(static_cast<int64_t>(runSeconds * 1000)) {
  if (!m_screenshotDir.empty()) std::filesystem::create_directories(m_screenshotDir);
  ui::KELLoaderUI::formObserver =
      rt::Fn([this](const std::string& title, const std::string& content, bool shown) {
        onForm(title, content, shown);
      });
  m_hook =
      m_runtime.addFrameHook(rt::Runtime::FramePhase::ExitFrame, [this] { checkMainModule(); });
  restartIdleTimer();
}

QaSession::~QaSession() {
  ui::KELLoaderUI::formObserver = nullptr;
  m_runtime.removeFrameHook(m_hook);
  m_runtime.cancel(m_idleTask);
}

QaSession::Outcome QaSession::outcome() const {
  if (m_mainRunning) return Outcome::MainRunning;
  return m_timedOut ? Outcome::StillWaiting : Outcome::ExitedByQuestion;
}

void QaSession::onForm(const std::string& title, const std::string& content, bool buttonsShown) {
  ++m_forms;
  std::printf("FORM title=%s content=%s buttons=%s\n", rt::encodeJson(title).c_str(),
              rt::encodeJson(content).c_str(), buttonsShown ? "shown" : "hidden");
  std::fflush(stdout);
  restartIdleTimer();
  // One screenshot per state: a new title, a new button form, a new first line of content, or
  // the first form with more lines under it (a file's first progress report).
  const size_t firstBreak = content.find("<br/>");
  std::string state = title + "|" + (buttonsShown ? "q" : "w") + "|" +
                      content.substr(0, firstBreak) +
                      (firstBreak == std::string::npos ? "" : "|more");
  if (state != m_lastState) {
    m_lastState = state;
    // The screen is drawn after the form is on it, on the next turn.
    m_runtime.post([this, n = ++m_shots] { screenshot(std::to_string(n)); });
  }
  if (buttonsShown) answerLater();
}

void QaSession::answerLater() {
  if (m_nextAnswer >= m_answers.size()) return;
  std::string answer = m_answers[m_nextAnswer++];
  // A player presses after seeing the question; so does the script, a frame later.
  m_runtime.schedule(50, [this, answer] { press(answer); });
}

void QaSession::press(const std::string& answer) {
  auto starter = KELLoaderStarter::getIns();
  if (!starter->ui) return;
  rt::DisplayObject* button =
      answer == "yes" ? starter->ui->btn_yes.get() : starter->ui->btn_no.get();
  if (!button) return;
  rt::Rectangle r = button->getBounds(&m_stage);
  double x = r.x + r.width / 2, y = r.y + r.height / 2;
  std::printf("ANSWER %s\n", answer.c_str());
  std::fflush(stdout);
  // The loader screen listens for taps when the device takes touch points (as phones do), else
  // for clicks; the script presses the way the device would.
  auto& input = m_stage.input();
  const int formsBefore = m_forms;
  if (rt::Multitouch::inputMode() == rt::Multitouch::TOUCH_POINT) {
    input.touchBegin(0, x, y);
    input.touchEnd(0, x, y);
  } else {
    input.pointerMove(x, y);
    input.pointerDown(x, y);
    input.pointerUp(x, y);
  }
  // A question that stays after a press (the forced update) takes the next answer too.
  if (m_forms == formsBefore && button->visible()) answerLater();
}

void QaSession::checkMainModule() {
  if (m_mainRunning) return;
  auto starter = KELLoaderStarter::getIns();
  if (!starter->mainLoader || starter->loaderMain) return;
  m_mainRunning = true;
  std::printf("MAIN running\n");
  std::fflush(stdout);
  m_runtime.cancel(m_idleTask);
  m_runtime.post([this] { screenshot("main"); });
  m_runtime.schedule(m_runMs, [this] { m_runtime.quit(0); });
}

void QaSession::screenshot(const std::string& name) {
  if (!m_screen || m_screenshotDir.empty()) return;
  try {
    m_screen->writeScreenshot(m_screenshotDir + "/" + name + ".png");
  } catch (const std::exception& e) {
    rt::trace("[qa] screenshot failed:", e.what());
  }
}

void QaSession::restartIdleTimer() {
  m_runtime.cancel(m_idleTask);
  m_idleTask = m_runtime.schedule(m_idleTimeoutMs, [this] {
    m_timedOut = true;
    m_runtime.quit(0);
  });
}

}  // namespace kelloader::app
