#include "rt/app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

#include "rt/core/Trace.h"

extern char** environ;

namespace rt {

namespace {
UrlOpener::Handler& handler() {
  static UrlOpener::Handler h = &UrlOpener::openOnDesktop;
  return h;
}
}  // namespace

void UrlOpener::open(const std::string& url, const std::string& target) {
  Handler h = handler();  // the handler may replace itself while it runs
  h(url, target);
}

UrlOpener::Handler UrlOpener::setHandler(Handler h) {
  if (!h) h = &UrlOpener::openOnDesktop;
  return std::exchange(handler(), std::move(h));
}

void UrlOpener::openOnDesktop(const std::string& url, const std::string&) {
  // The desktop opener has no notion of named windows: every page opens in the browser's own way.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
  if (rc != 0) {
    trace("[UrlOpener] cannot start xdg-open:", std::string(std::strerror(rc)));
    return;
  }
  // Reaped in the background so that a slow opener never blocks the loop and leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

UrlOpener::Recorder::Recorder()
    : m_previous(setHandler([this](const std::string& url, const std::string& target) {
        m_opened.push_back({url, target});
      })) {}

UrlOpener::Recorder::~Recorder() {
  setHandler(std::move(m_previous));
}

}  // namespace rt
