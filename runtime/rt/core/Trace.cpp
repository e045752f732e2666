/*
 * Passes each finished line to the installed sink or, with none, to standard error; TraceCapture
 * installs a sink for its own lifetime.
 */
#include "rt/core/Trace.h"

#include <cstdio>
#include <string>

namespace rt {

namespace {
TraceSink& sink() {
  static TraceSink s;
  return s;
}
}  // namespace

void traceLine(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  // One write per line: standard error is unbuffered.
  std::string out;
  out.reserve(line.size() + 1);
  out.append(line).push_back('\n');
  std::fwrite(out.data(), 1, out.size(), stderr);
}

TraceSink setTraceSink(TraceSink s) {
  return std::exchange(sink(), std::move(s));
}

// The sink holds `this`, so the object must stay where it is; m_lines is declared first and thus
// exists before the sink does.
TraceCapture::TraceCapture()
    : m_previous(setTraceSink([this](std::string_view line) { m_lines.emplace_back(line); })) {}

TraceCapture::~TraceCapture() {
  // Nested captures must end in reverse order, as each puts back the sink it found.
  setTraceSink(std::move(m_previous));
}

bool TraceCapture::contains(std::string_view text) const {
  for (const auto& l : m_lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace rt
