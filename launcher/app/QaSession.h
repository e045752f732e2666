// The launcher's headless mode for CI and for people testing content: it prints a line for every
// form the loader screen shows, answers the questions from a script by pressing the buttons
// through the stage's input, writes a screenshot of each state, and decides how the run ended.
//
// Once the main module runs, it plays the scripted pointer actions (QaActions.h), if any, writing
// the screenshot "scene-<n>-<name>.png" after each, and ends the run `runSeconds` after the last.
//
// Output lines: `FORM title=<json> content=<json> buttons=shown|hidden`, `ANSWER yes|no`,
// `MAIN running`, `ACTION <n> <verb> <name>` per action, `SHOT <file name> [<json form text>]`
// for every screenshot written, and at the end `END <how>`. Screenshots are written behind the
// run (ShotWriter.h): a SHOT line comes once its file is written, in the order they were taken,
// and the run ends only after the last one.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QaActions.h"
#include "ShotWriter.h"
#include "rt/core/Fn.h"
#include "rt/core/Trace.h"
#include "rt/core/Value.h"
#include "rt/display/Stage.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"

namespace kelloader::app {

class QaSession {
 public:
  // How a run ended; also the process's exit code.
  enum class Outcome : int { MainRunning = 0, ExitedByQuestion = 10, StillWaiting = 11 };

  QaSession(rt::Runtime& runtime, rt::Stage& stage, rt::HeadlessScreen* screen,
            std::vector<std::string> answers, std::string screenshotDir, double idleTimeoutSeconds,
            double runSeconds, std::vector<QaAction> actions = {});
  ~QaSession();

  // Called by the runtime loop's end: the outcome of the run.
  Outcome outcome() const;
  // Writes and announces the screenshots still queued, for a run that has left its loop (one
  // ended by the program itself).
  void finishShots();

 private:
  void onForm(const std::string& title, const std::string& content, bool buttonsShown);
  void press(const std::string& answer);
  // Presses the next scripted answer, if any, a moment later.
  void answerLater();
  void checkMainModule();
  // Plays action `index` and schedules the next; past the last one, ends the run later.
  void playAction(size_t index);
  void pointer(const QaAction& action);
  // Goes on with the action after `index` once its trace text has come, or its time is up.
  void awaitTrace(size_t index);
  void traceSeen(std::string_view line);
  // Draws the frame and queues it as the screenshot `name`.png, announced with the form it shows
  // once written.
  void screenshot(const std::string& name, const std::string& form = "");
  // Ends the run once the queued screenshots are written.
  void quitOnceShotsAreWritten();
  // Announces a written screenshot with a SHOT line, followed by the form it shows, if any.
  void shotWritten(const std::string& file, const std::string& form = "");
  void restartIdleTimer();

  rt::Runtime& m_runtime;
  rt::Stage& m_stage;
  rt::HeadlessScreen* m_screen;
  std::vector<std::string> m_answers;
  std::vector<QaAction> m_actions;
  // The texts that awaits wait for, and whether a trace line held each.
  std::map<std::string, bool, std::less<>> m_awaited;
  rt::TraceSink m_previousSink;
  size_t m_nextAnswer = 0;
  std::string m_screenshotDir;
  int64_t m_idleTimeoutMs;
  int64_t m_runMs;
  std::string m_lastState;
  std::unique_ptr<ShotWriter> m_shots;
  int m_shotCount = 0;
  int m_forms = 0;
  bool m_mainRunning = false;
  bool m_timedOut = false;
  rt::Runtime::TaskId m_idleTask = 0;
  rt::Runtime::TaskId m_hook = 0;
  rt::Fn m_added;
  // The await action waiting for its trace text, and its time limit.
  std::optional<size_t> m_awaiting;
  rt::Runtime::TaskId m_awaitTimeout = 0;
};

}  // namespace kelloader::app
