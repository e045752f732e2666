// The trace log: one line per call, the values' text forms joined by single spaces. Lines go to
// standard error unless a sink is installed (a file in the launcher's QA mode, a capture in tests).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rt/core/Value.h"

namespace rt {

using TraceSink = std::function<void(std::string_view line)>;

// Writes one line; the building block of rt::trace.
void traceLine(std::string_view line);

// Installs a sink and returns the previous one; an empty sink restores standard error.
TraceSink setTraceSink(TraceSink sink);

// Appends a value's text form; text is appended as it is, without a trip through Value.
template <typename T>
void appendTraceText(std::string& line, const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string_view>)
    line += std::string_view(value);
  else
    line += Value(value).toString();
}

template <typename... Args>
void trace(const Args&... args) {
  std::string line;
  bool first = true;
  ((line += (first ? "" : " "), appendTraceText(line, args), first = false), ...);
  traceLine(line);
}

// Collects the trace lines written while it lives (tests read them); restores the previous sink.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<std::string>& lines() const { return m_lines; }
  bool contains(std::string_view text) const;
  void clear() { m_lines.clear(); }

 private:
  std::vector<std::string> m_lines;
  TraceSink m_previous;
};

}  // namespace rt
