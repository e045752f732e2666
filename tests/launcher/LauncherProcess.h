// Runs the launcher executable (or any program) as a child process and reads its standard output
// line by line: the headless launcher's FORM, ANSWER, MAIN and END lines. A watchdog kills a child
// that runs past its deadline, so a hanging run fails the test instead of stopping the suite.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/codec/Json.h"
#include "rt/core/Value.h"

extern char** environ;

namespace launchertest {

// The build folder that the test runs in (set by the test runner).
inline std::filesystem::path binaryDir() {
  const char* dir = std::getenv("KEL_BINARY_DIR");
  if (!dir || !*dir) throw std::runtime_error("KEL_BINARY_DIR is not set");
  return dir;
}

inline std::filesystem::path launcherBinary() {
  return binaryDir() / "bin" / "kel-launcher";
}
inline std::filesystem::path packageDir() {
  return binaryDir() / "package";
}
inline std::filesystem::path publisherBinary() {
  return binaryDir() / "tools" / "publish" / "kel-publish";
}

// One form the loader screen showed.
struct Form {
  std::string title;
  std::string content;
  bool buttons = false;
  bool operator==(const Form&) const = default;
};

// Shown by GoogleTest when a comparison fails.
inline void PrintTo(const Form& f, std::ostream* os) {
  *os << "{" << f.title << " / " << f.content << (f.buttons ? " / buttons" : "") << "}";
}

struct RunResult {
  // The exit code, or -1 when the process ended by a signal.
  int exitCode = -1;
  int signal = 0;
  std::vector<std::string> lines;
  std::vector<Form> forms;

  bool hasLine(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  // The forms whose buttons were shown, in order.
  std::vector<Form> questions() const {
    std::vector<Form> out;
    for (const auto& f : forms)
      if (f.buttons) out.push_back(f);
    return out;
  }
  bool showed(const std::string& content) const {
    for (const auto& f : forms)
      if (f.content == content) return true;
    return false;
  }
};

// Parses "FORM title=<json> content=<json> buttons=shown|hidden".
inline std::optional<Form> parseForm(const std::string& line) {
  auto jsonString = [&line](size_t& at) -> std::string {
    size_t end = at + 1;
    while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
    std::string text = rt::decodeJson(line.substr(at, end + 1 - at)).toString();
    at = end + 1;
    return text;
  };
  const std::string head = "FORM title=";
  if (!line.starts_with(head)) return std::nullopt;
  Form form;
  size_t at = head.size();
  form.title = jsonString(at);
  const std::string mid = " content=";
  if (line.compare(at, mid.size(), mid) != 0) return std::nullopt;
  at += mid.size();
  form.content = jsonString(at);
  form.buttons = line.substr(at) == " buttons=shown";
  return form;
}

class ChildProcess {
 public:
  // Starts `args[0]` with the arguments; standard output is read through a pipe, standard error
  // goes to `stderrFile` (or /dev/null).
  explicit ChildProcess(const std::vector<std::string>& args,
                        const std::string& stderrFile = "/dev/null") {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int rc = ::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    m_out = fds[0];
    if (rc != 0) {
      ::close(m_out);
      throw std::runtime_error("cannot start " + args[0]);
    }
    m_started = std::chrono::steady_clock::now();
  }
  ~ChildProcess() {
    if (m_pid) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0) ::close(m_out);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return m_pid; }
  void signal(int sig) const {
    if (m_pid) ::kill(m_pid, sig);
  }
  // Milliseconds since the start.
  double elapsedMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_started)
        .count();
  }

  // Reads every output line until the process ends, calling onLine for each; the process is killed
  // when it runs past `deadlineMs` or, when given, `killAtMs` (a planned kill).
  RunResult wait(const std::function<void(const std::string&)>& onLine = {},
                 double deadlineMs = 60000, std::optional<double> killAtMs = std::nullopt) {
    RunResult result;
    std::string pending;
    char buffer[4096];
    for (;;) {
      double limit = killAtMs ? std::min(*killAtMs, deadlineMs) : deadlineMs;
      int waitMs = static_cast<int>(std::max(0.0, limit - elapsedMs()));
      pollfd p{m_out, POLLIN, 0};
      int ready = ::poll(&p, 1, waitMs);
      if (ready == 0) {
        ::kill(m_pid, SIGKILL);
        break;
      }
      ssize_t n = ::read(m_out, buffer, sizeof buffer);
      if (n <= 0) break;
      pending.append(buffer, static_cast<size_t>(n));
      for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
        std::string line = pending.substr(0, eol);
        pending.erase(0, eol + 1);
        if (auto form = parseForm(line)) result.forms.push_back(*form);
        result.lines.push_back(line);
        if (onLine) onLine(line);
      }
    }
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = 0;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
  }

 private:
  pid_t m_pid = 0;
  int m_out = -1;
  std::chrono::steady_clock::time_point m_started;
};

// Runs a program to its end and gives its exit code.
inline int runToEnd(const std::vector<std::string>& args,
                    const std::string& stderrFile = "/dev/null") {
  ChildProcess child(args, stderrFile);
  return child.wait().exitCode;
}

}  // namespace launchertest
