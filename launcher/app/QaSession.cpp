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
                     double idleTimeoutSeconds, double runSeconds, std::vector<QaAction> actions)
    : m_runtime(runtime),
      m_stage(stage),
      m_screen(screen),
      m_answers(std::move(answers)),
      m_actions(std::move(actions)),
      m_screenshotDir(std::move(screenshotDir)),
      m_idleTimeoutMs(static_cast<int64_t>(idleTimeoutSeconds * 1000)),
      m_runMs(static_cast<int64_t>(runSeconds * 1000)) {
  if (!m_screenshotDir.empty()) std::filesystem::create_directories(m_screenshotDir);
  if (m_screen && !m_screenshotDir.empty()) m_shots = std::make_unique<ShotWriter>(m_runtime);
  ui::KELLoaderUI::formObserver =
      rt::Fn([this](const std::string& title, const std::string& content, bool shown) {
        onForm(title, content, shown);
      });
  // The main module is announced on the turn after its root joins the stage, or at the end of
  // a frame for one that shows nothing.
  m_hook =
      m_runtime.addFrameHook(rt::Runtime::FramePhase::ExitFrame, [this] { checkMainModule(); });
  m_added = rt::Fn([this](rt::Event&) { m_runtime.post([this] { checkMainModule(); }); });
  m_stage.addEventListener(rt::Event::ADDED, m_added);
  restartIdleTimer();
  for (const QaAction& a : m_actions)
    if (a.verb == QaAction::Verb::Await) m_awaited[a.text] = false;
  if (!m_awaited.empty())
    m_previousSink = rt::setTraceSink([this](std::string_view line) { traceSeen(line); });
}

void QaSession::traceSeen(std::string_view line) {
  for (auto& [text, seen] : m_awaited)
    if (!seen && line.find(text) != std::string_view::npos) seen = true;
  // The script goes on on the next turn, outside the code that wrote the line.
  if (m_awaiting && m_awaited[m_actions[*m_awaiting].text]) {
    m_runtime.cancel(m_awaitTimeout);
    m_runtime.post([this, index = *m_awaiting] { playAction(index + 1); });
    m_awaiting.reset();
  }
  if (m_previousSink)
    m_previousSink(line);
  else
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

QaSession::~QaSession() {
  if (!m_awaited.empty()) rt::setTraceSink(m_previousSink);
  ui::KELLoaderUI::formObserver = nullptr;
  m_runtime.removeFrameHook(m_hook);
  m_stage.removeEventListener(rt::Event::ADDED, m_added);
  m_runtime.cancel(m_awaitTimeout);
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
    m_runtime.post(
        [this, n = ++m_shotCount, shown = title.empty() ? content : title + " " + content] {
          screenshot(std::to_string(n), shown);
        });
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
  m_stage.removeEventListener(rt::Event::ADDED, m_added);
  std::printf("MAIN running\n");
  std::fflush(stdout);
  m_runtime.cancel(m_idleTask);
  m_runtime.post([this] { screenshot("main"); });
  playAction(0);
}

void QaSession::playAction(size_t index) {
  if (index >= m_actions.size()) {
    m_runtime.schedule(m_runMs, [this] { quitOnceShotsAreWritten(); });
    return;
  }
  const QaAction& action = m_actions[index];
  static const char* verbs[] = {"wait", "move", "tap", "drag", "await"};
  std::printf("ACTION %zu %s %s\n", index + 1, verbs[static_cast<int>(action.verb)],
              action.name.c_str());
  std::fflush(stdout);
  if (action.verb == QaAction::Verb::Await) return awaitTrace(index);
  // A fault that escapes the scene's handlers must not stop the script.
  try {
    if (action.verb != QaAction::Verb::Wait) pointer(action);
  } catch (const std::exception& e) {
    rt::trace("[qa] action", std::to_string(index + 1), "failed:", e.what());
  }
  m_runtime.schedule(action.settleMs, [this, index] {
    const QaAction& done = m_actions[index];
    if (!done.name.empty()) {
      char number[8];
      std::snprintf(number, sizeof number, "%02zu", index + 1);
      const std::string name = std::string("scene-") + number + "-" + done.name;
      screenshot(name);
    }
    playAction(index + 1);
  });
}

void QaSession::awaitTrace(size_t index) {
  if (m_awaited[m_actions[index].text]) return playAction(index + 1);
  m_awaiting = index;
  m_awaitTimeout = m_runtime.schedule(m_actions[index].settleMs, [this, index] {
    m_awaiting.reset();
    std::printf("AWAIT timed out: %s\n", m_actions[index].text.c_str());
    std::fflush(stdout);
    playAction(index + 1);
  });
}

void QaSession::pointer(const QaAction& a) {
  auto& input = m_stage.input();
  // Like the answers: touch points where the device takes them, else the mouse.
  const bool touch = rt::Multitouch::inputMode() == rt::Multitouch::TOUCH_POINT;
  if (a.verb == QaAction::Verb::Move) {
    if (!touch) input.pointerMove(a.x, a.y);
    return;
  }
  const double toX = a.verb == QaAction::Verb::Drag ? a.toX : a.x;
  const double toY = a.verb == QaAction::Verb::Drag ? a.toY : a.y;
  constexpr int STEPS = 8;
  if (touch) {
    input.touchBegin(0, a.x, a.y);
    for (int i = 1; i <= STEPS && a.verb == QaAction::Verb::Drag; ++i)
      input.touchMove(0, a.x + (toX - a.x) * i / STEPS, a.y + (toY - a.y) * i / STEPS);
    input.touchEnd(0, toX, toY);
  } else {
    input.pointerMove(a.x, a.y);
    input.pointerDown(a.x, a.y);
    for (int i = 1; i <= STEPS && a.verb == QaAction::Verb::Drag; ++i)
      input.pointerMove(a.x + (toX - a.x) * i / STEPS, a.y + (toY - a.y) * i / STEPS);
    input.pointerUp(toX, toY);
  }
}

void QaSession::shotWritten(const std::string& file, const std::string& form) {
  if (form.empty())
    std::printf("SHOT %s\n", file.c_str());
  else
    std::printf("SHOT %s %s\n", file.c_str(), rt::encodeJson(form).c_str());
  std::fflush(stdout);
}

void QaSession::screenshot(const std::string& name, const std::string& form) {
  if (!m_shots) return;
  // The frame is drawn now; its file is written behind the run, and announced once it is.
  const rt::BitmapData* frame = nullptr;
  try {
    frame = &m_screen->renderFrame();
  } catch (const std::exception& e) {
    rt::trace("[qa] screenshot failed:", e.what());
    return;
  }
  m_shots->write(*frame, m_screenshotDir + "/" + name + ".png",
                 [this, file = name + ".png", form](const std::string& error) {
                   if (error.empty())
                     shotWritten(file, form);
                   else
                     rt::trace("[qa] screenshot failed:", error);
                 });
}

void QaSession::quitOnceShotsAreWritten() {
  if (!m_shots) return m_runtime.quit(0);
  m_shots->whenIdle([this] { m_runtime.quit(0); });
}

void QaSession::finishShots() {
  if (m_shots) m_shots->finish();
}

void QaSession::restartIdleTimer() {
  m_runtime.cancel(m_idleTask);
  m_idleTask = m_runtime.schedule(m_idleTimeoutMs, [this] {
    m_timedOut = true;
    quitOnceShotsAreWritten();
  });
}

}  // namespace kelloader::app
