// A script of pointer actions at stage points for the headless QA mode, one action a line:
//
//   wait MS [NAME]                   waits; a screenshot NAME afterwards when a name is given
//   await MS TEXT...                 waits until a trace line holds TEXT (the rest of the line),
//                                    at most MS milliseconds
//   move X Y NAME [MS]               moves the pointer to (X, Y)
//   tap X Y NAME [MS]                presses and releases at (X, Y)
//   drag X1 Y1 X2 Y2 NAME [MS]       presses at the first point, moves to the second, releases
//
// After each action but wait, the run waits MS milliseconds (DEFAULT_SETTLE_MS when not given)
// and writes the screenshot NAME. A "#" starts a comment to the end of the line. Names are
// plain words (letters, digits, "-", "_"), so that they make safe file names.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace kelloader::app {

struct QaAction {
  enum class Verb { Wait, Move, Tap, Drag, Await };
  Verb verb = Verb::Wait;
  double x = 0, y = 0, toX = 0, toY = 0;
  int settleMs = 0;
  std::string name;
  // The trace text an await waits for.
  std::string text;
};

// A fault in a script: the message names the line.
class QaScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class QaActions {
 public:
  static constexpr int DEFAULT_SETTLE_MS = 600;

  static std::vector<QaAction> parse(const std::string& text);
  // The file's actions; QaScriptError when it cannot be read or holds a bad line.
  static std::vector<QaAction> readFile(const std::string& path);
};

}  // namespace kelloader::app
