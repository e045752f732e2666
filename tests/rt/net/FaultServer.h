// A tiny HTTP server of the test's own, for the faults nginx will not produce: it runs on the
// runtime's loop (watched sockets, no threads), reads one request per connection and then cuts
// the body short, resets the connection, never answers, sends a body without announcing its length,
// answers with a range whose start no integer holds, or answers and then drips the body one byte
// at a time, when the test says so.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "rt/loop/Runtime.h"

class FaultServer {
 public:
  enum class Fault { ShortBody, Reset, Silent, Unannounced, HugeRange, Drip };

  FaultServer(rt::Runtime& runtime, Fault fault) : m_runtime(runtime), m_fault(fault) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_listen, 8);
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    m_listenWatch = m_runtime.watch(m_listen, POLLIN, [this](short) { accept(); });
  }
  ~FaultServer() {
    m_runtime.unwatch(m_listenWatch);
    ::close(m_listen);
    for (auto& [fd, c] : m_clients) {
      m_runtime.unwatch(c.watch);
      ::close(fd);
    }
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  // Requests read completely so far.
  int requests() const { return m_requests; }
  // Connections open now: one that its client closes goes once the server reads its end.
  size_t connections() const { return m_clients.size(); }
  // Drip: sends `bytes` more bytes of the body to every client that has asked.
  void drip(size_t bytes = 1) {
    const std::string some(bytes, 'd');
    for (int fd : m_dripping) (void)!::write(fd, some.data(), some.size());
  }

 private:
  struct Client {
    rt::Runtime::TaskId watch;
    std::string received;
  };

  void accept() {
    int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    m_clients[fd].watch = m_runtime.watch(fd, POLLIN, [this, fd](short) { readable(fd); });
  }

  void readable(int fd) {
    Client& c = m_clients[fd];
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) c.received.append(buf, static_cast<size_t>(n));
    if (n == 0 || c.received.find("\r\n\r\n") == std::string::npos) {
      if (n == 0) drop(fd);
      return;
    }
    ++m_requests;
    switch (m_fault) {
      case Fault::ShortBody: {
        std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\n0123456789";
        (void)!::write(fd, answer.data(), answer.size());
        drop(fd);
        break;
      }
      case Fault::Reset: {
        linger hard{1, 0};  // closing with a zero linger sends a reset
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        drop(fd);
        break;
      }
      case Fault::Silent:
        c.received.clear();
        break;
      case Fault::Unannounced: {
        std::string answer =
            "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1000, 'u');
        (void)!::write(fd, answer.data(), answer.size());
        drop(fd);
        break;
      }
      case Fault::HugeRange: {
        std::string answer =
            "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Range: bytes "
            "99999999999999999999999-1/2\r\nConnection: close\r\n\r\n0123456789";
        (void)!::write(fd, answer.data(), answer.size());
        drop(fd);
        break;
      }
      case Fault::Drip: {
        std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
        (void)!::write(fd, head.data(), head.size());
        c.received.clear();
        m_dripping.push_back(fd);
        break;
      }
    }
  }

  void drop(int fd) {
    std::erase(m_dripping, fd);
    m_runtime.unwatch(m_clients[fd].watch);
    m_clients.erase(fd);
    ::close(fd);
  }

  rt::Runtime& m_runtime;
  Fault m_fault;
  int m_listen;
  int m_port;
  rt::Runtime::TaskId m_listenWatch;
  std::map<int, Client> m_clients;
  std::vector<int> m_dripping;
  int m_requests = 0;
};
