// A real nginx for tests and benchmarks: started on 127.0.0.1 on a free port with a generated
// configuration, its own document root and its own temporary, log and pid paths (nothing outside
// its temporary folder is touched, whether it runs as root or not), and stopped when the object
// goes. The access log records "<connection number> <status> <uri>" per request, so tests can see
// whether requests shared a connection.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/TempDir.h"

extern char** environ;

namespace testsupport {

struct NginxOptions {
  // nginx's limit_rate for every response ("" for none), e.g. "1m" for 1 MB/s.
  std::string limitRate;
  // More directives for the server block, e.g. "location = /x { return 503; }".
  std::string serverDirectives;
  std::string binary = "/usr/sbin/nginx";
};

class NginxServer {
 public:
  explicit NginxServer(NginxOptions options = {}) : m_options(std::move(options)) {
    std::filesystem::create_directories(m_dir / "www");
    std::filesystem::create_directories(m_dir / "temp");
    std::filesystem::create_directories(m_dir / "logs");
    // The free port may be taken between our probe and nginx's bind; try a few.
    for (int attempt = 0; attempt < 5 && !m_pid; ++attempt) start(freePort());
    if (!m_pid)
      throw std::runtime_error("nginx did not start: " + readFile(m_dir / "logs" / "error.log"));
  }
  ~NginxServer() { stop(); }
  NginxServer(const NginxServer&) = delete;
  NginxServer& operator=(const NginxServer&) = delete;

  int port() const { return m_port; }
  // "http://127.0.0.1:<port>" + path (which starts with "/").
  std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
  }
  // The document root.
  std::filesystem::path root() const { return m_dir / "www"; }
  // Writes a file below the document root.
  std::filesystem::path put(std::string_view name, std::string_view content) const {
    return m_dir.put("www/" + std::string(name), content);
  }
  std::string accessLog() const { return readFile(m_dir / "logs" / "access.log"); }
  std::string errorLog() const { return readFile(m_dir / "logs" / "error.log"); }

  // Starts again on the port it had, after stop().
  void restart() {
    if (!m_pid) start(m_port);
    if (!m_pid)
      throw std::runtime_error("nginx did not start again: " +
                               readFile(m_dir / "logs" / "error.log"));
  }

  void stop() {
    if (!m_pid) return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = 0;
  }

 private:
  static int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
  }

  static bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
  }

  static std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string config(int port) const {
    const std::string d = m_dir.path().string();
    std::string c;
    c += "daemon off;\nmaster_process off;\nworker_processes 1;\n";
    c += "pid " + d + "/logs/nginx.pid;\nerror_log " + d + "/logs/error.log warn;\n";
    c += "events { worker_connections 512; }\n";
    c += "http {\n";
    c += "  default_type application/octet-stream;\n";
    c += "  types { text/plain txt; application/json json; text/html html; image/png png; }\n";
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
      c += std::string("  ") + kind + "_temp_path " + d + "/temp/" + kind + ";\n";
    c += "  log_format conn '$connection $status $request_uri';\n";
    c += "  access_log " + d + "/logs/access.log conn;\n";
    c += "  sendfile on;\n  tcp_nopush on;\n  keepalive_requests 1000000;\n  keepalive_timeout "
         "60s;\n";
    c += "  server {\n    listen 127.0.0.1:" + std::to_string(port) + ";\n";
    c += "    root " + d + "/www;\n";
    if (!m_options.limitRate.empty()) c += "    limit_rate " + m_options.limitRate + ";\n";
    c += "    location = /status/500 { return 500; }\n";
    c += "    " + m_options.serverDirectives + "\n";
    c += "  }\n}\n";
    return c;
  }

  void start(int port) {
    const std::filesystem::path conf = m_dir / "nginx.conf";
    std::ofstream(conf) << config(port);
    std::string prefix = m_dir.path().string() + "/", confPath = conf.string();
    std::string errorLogPath = (m_dir / "logs" / "error.log").string();
    const char* argv[] = {m_options.binary.c_str(), "-p", prefix.c_str(),       "-c",
                          confPath.c_str(),         "-e", errorLogPath.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
      return;
    // Ready when it accepts a connection; gone when it exits (a port taken meanwhile).
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) return;
      if (accepts(port)) {
        m_pid = pid;
        m_port = port;
        return;
      }
      ::poll(nullptr, 0, 5);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }

  NginxOptions m_options;
  TempDir m_dir;
  pid_t m_pid = 0;
  int m_port = 0;
};

}  // namespace testsupport
