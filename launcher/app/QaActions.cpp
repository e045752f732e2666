/*
 * Parses a line-based script into a list of pointer actions and stops at the first bad line with a
 * QaScriptError. Each line is cut into words, the verb picks the fields to read, and a Words
 * cursor hands them out in order. The order of the reads in parse() is therefore the script's
 * grammar. readFile() adds the path to the error.
 */
#include "QaActions.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

namespace kelloader::app {

namespace {

// The cast matters: isalnum is undefined for negative char values, which bytes above 127 can be.
bool isName(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// The words of a line after the verb: `numbers` coordinates, then a name (optional for wait),
// then an optional settle time.
struct Words {
  std::vector<std::string> words;
  // Index of the next unread word; a read moves it on only after the word has passed its check.
  size_t at = 0;
  int line;

  [[noreturn]] void fail(const std::string& why) const {
    throw QaScriptError("line " + std::to_string(line) + ": " + why);
  }
  double number() {
    if (at >= words.size()) fail("a number is missing");
    size_t used = 0;
    double v = 0;
    try {
      v = std::stod(words[at], &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stod accepts a valid start, so for "12px" it uses 2 of 4 characters and the word is refused.
    // It also accepts "inf" and "nan", which isfinite rules out.
    if (used != words[at].size() || !std::isfinite(v)) fail("not a number: " + words[at]);
    ++at;
    return v;
  }
  std::string name(bool required) {
    if (at >= words.size()) {
      if (required) fail("the screenshot name is missing");
      return "";
    }
    if (!isName(words[at])) fail("not a plain name: " + words[at]);
    return words[at++];
  }
  int milliseconds(int fallback) {
    if (at >= words.size()) return fallback;
    const double v = number();
    if (v < 0 || v > 600000) fail("a time from 0 to 600000 ms is expected");
    // Fractions are cut off: 1.9 becomes 1. The range check above keeps the conversion within int.
    return static_cast<int>(v);
  }
  void end() const {
    if (at < words.size()) fail("unexpected " + words[at]);
  }
};

}  // namespace

std::vector<QaAction> QaActions::parse(const std::string& text) {
  std::vector<QaAction> actions;
  std::istringstream lines(text);
  std::string lineText;
  for (int line = 1; std::getline(lines, lineText); ++line) {
    Words w{{}, 0, line};
    std::istringstream split(lineText);
    // Only a word that begins with "#" starts a comment, so "a#b" stays one word. A carriage
    // return counts as white space, so CRLF files parse alike.
    for (std::string word; split >> word && !word.starts_with("#");) w.words.push_back(word);
    // Blank and comment lines give no action but still count in the line numbers of errors.
    if (w.words.empty()) continue;
    const std::string verb = w.words[w.at++];
    QaAction a;
    if (verb == "wait") {
      a.verb = QaAction::Verb::Wait;
      a.settleMs = w.milliseconds(0);
      a.name = w.name(false);
    } else if (verb == "await") {
      a.verb = QaAction::Verb::Await;
      a.settleMs = w.milliseconds(0);
      if (w.at >= w.words.size()) w.fail("the trace text to wait for is missing");
      // Words are joined by single spaces, so wider gaps in the script shrink to one.
      for (; w.at < w.words.size(); ++w.at) a.text += (a.text.empty() ? "" : " ") + w.words[w.at];
    } else if (verb == "move" || verb == "tap") {
      a.verb = verb == "move" ? QaAction::Verb::Move : QaAction::Verb::Tap;
      a.x = w.number();
      a.y = w.number();
      a.name = w.name(true);
      a.settleMs = w.milliseconds(DEFAULT_SETTLE_MS);
    } else if (verb == "drag") {
      a.verb = QaAction::Verb::Drag;
      a.x = w.number();
      a.y = w.number();
      a.toX = w.number();
      a.toY = w.number();
      a.name = w.name(true);
      a.settleMs = w.milliseconds(DEFAULT_SETTLE_MS);
    } else {
      w.fail("unknown action " + verb);
    }
    // Refuses leftovers: "tap 10 20 a 300 x" fails with "unexpected x".
    w.end();
    actions.push_back(std::move(a));
  }
  return actions;
}

std::vector<QaAction> QaActions::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw QaScriptError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  try {
    return parse(text.str());
  } catch (const QaScriptError& e) {
    throw QaScriptError(path + " " + e.what());
  }
}

}  // namespace kelloader::app
