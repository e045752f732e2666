/*
 * Runs zenity or yad as a child process and turns what it prints into a PickResult. open() spawns
 * the child with its standard output on a pipe and has the event loop call onOutput() when there
 * is something to read; end of output leads to finish(), which reaps the child and answers.
 * close() drops the answer, the watch and the child, and runs before each new open() and on
 * destruction, so one object handles one chooser at a time.
 */
#include "rt/pick/DesktopChooser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "rt/core/Trace.h"

extern char** environ;

namespace rt {

namespace {

// The executable `name` in a folder of PATH, or an empty path.
std::filesystem::path onPath(const std::string& name) {
  // Folders are tried in order: "/usr/bin::/bin" gives "/usr/bin", an empty piece that is skipped,
  // then "/bin".
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (folder.empty()) continue;  // the current folder is never searched
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    // Folders can carry execute permission too, so access() alone would accept a folder of that
    // name.
    if (::access(candidate.c_str(), X_OK) == 0 && !std::filesystem::is_directory(candidate))
      return candidate;
  }
  return {};
}

// Reaps a child in the background, so that closing never blocks the loop.
void reapLater(pid_t pid) {
  // The thread holds only the pid, so it may outlive the chooser; the wait keeps the child from
  // staying a zombie.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

std::shared_ptr<DesktopChooser> DesktopChooser::find() {
  if (auto zenity = onPath("zenity"); !zenity.empty())
    return std::make_shared<DesktopChooser>(zenity, Flavor::Zenity);
  if (auto yad = onPath("yad"); !yad.empty())
    return std::make_shared<DesktopChooser>(yad, Flavor::Yad);
  return nullptr;
}

DesktopChooser::DesktopChooser(std::filesystem::path program, Flavor flavor)
    : m_program(std::move(program)), m_flavor(flavor) {}

DesktopChooser::~DesktopChooser() {
  close();
}

std::vector<std::string> DesktopChooser::arguments(Flavor flavor, const PickRequest& request) {
  using Kind = PickRequest::Kind;
  std::vector<std::string> args{flavor == Flavor::Zenity ? "--file-selection" : "--file"};
  args.push_back("--title=" + request.title);
  if (request.kind == Kind::Folder) args.push_back("--directory");
  if (request.kind == Kind::Files) {
    args.push_back("--multiple");
    // finish() splits the output on newlines, so several paths must be separated that way.
    args.push_back("--separator=\n");
  }
  if (request.kind == Kind::Save) args.push_back("--save");
  // A trailing "/" makes the chooser open the folder itself rather than select it.
  std::string start = request.startFolder.empty() ? std::string() : request.startFolder.string();
  if (!start.empty() && start.back() != '/') start += '/';
  // A save in "/home/u" proposing "a.txt" starts at "/home/u/a.txt".
  if (request.kind == Kind::Save) start += request.proposedName;
  if (!start.empty()) args.push_back("--filename=" + start);
  for (const FileFilter& filter : request.filters) {
    // Label "Images" with patterns "*.jpg;*.png" becomes "Images | *.jpg *.png".
    std::string spec = filter.label + " |";
    for (const std::string& pattern : filter.patternList()) spec += " " + pattern;
    args.push_back("--file-filter=" + spec);
  }
  return args;
}

void DesktopChooser::open(const PickRequest& request, Answer answer) {
  close();
  std::vector<std::string> args = arguments(m_flavor, request);
  std::string program = m_program.string();
  // argv points into program and args, so neither may change before the spawn returns.
  std::vector<char*> argv{program.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  // Close-on-exec keeps both pipe ends out of the child, while the dup2 copy on descriptor 1 stays
  // open. The parent must close its own write end after the spawn, or reading would never reach
  // end of output.
  if (::pipe2(out, O_CLOEXEC) != 0) {
    trace("[DesktopChooser] cannot make a pipe:", std::string(std::strerror(errno)));
    answer(std::nullopt);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  pid_t pid = 0;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (rc != 0) {
    ::close(out[0]);
    // posix_spawn returns its error number, so rc is used here rather than errno.
    trace("[DesktopChooser] cannot start", program + ":", std::string(std::strerror(rc)));
    answer(std::nullopt);
    return;
  }
  ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
  m_child = pid;
  m_output = out[0];
  m_text.clear();
  m_answer = std::move(answer);
  m_watch = Runtime::current().watch(m_output, POLLIN, [this](short) { onOutput(); });
}

void DesktopChooser::onOutput() {
  char buffer[4096];
  for (;;) {
    // Reads until the pipe is empty; the non-blocking mode set in open() makes that an EAGAIN
    // instead of a stalled loop.
    ssize_t n = ::read(m_output, buffer, sizeof buffer);
    if (n > 0) {
      m_text.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    finish();  // end of output (or a read error): the chooser is done
    return;
  }
}

void DesktopChooser::finish() {
  stopWatching();
  int status = 0;
  while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
  }
  m_child = -1;
  // Child and answer are cleared before the answer runs, so a handler may call open() again
  // without the reaped pid being signalled.
  Answer answer = std::exchange(m_answer, nullptr);
  if (!answer) return;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    answer(std::nullopt);
    return;
  }
  std::vector<std::filesystem::path> paths;
  size_t start = 0;
  // For "/a\n/b\n" the pieces are 0 to 2 and 3 to 5; start then reaches 6, the size, and the loop
  // ends.
  while (start < m_text.size()) {
    size_t end = m_text.find('\n', start);
    if (end == std::string::npos) end = m_text.size();
    if (end > start) paths.emplace_back(m_text.substr(start, end - start));
    start = end + 1;
  }
  if (paths.empty())
    answer(std::nullopt);
  else
    answer(std::move(paths));
}

void DesktopChooser::stopWatching() {
  if (m_watch) Runtime::current().unwatch(m_watch);
  m_watch = 0;
  if (m_output >= 0) ::close(m_output);
  m_output = -1;
}

void DesktopChooser::close() {
  m_answer = nullptr;
  stopWatching();
  if (m_child > 0) {
    ::kill(m_child, SIGTERM);
    reapLater(m_child);
  }
  m_child = -1;
}

}  // namespace rt
