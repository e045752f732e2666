// A TCP relay on 127.0.0.1 that holds every byte for a fixed delay in each direction before passing
// it on, so that a connection through it to a local server has a round trip of twice the delay: a
// slow link for benchmarks, on one thread of its own.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <list>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class DelayRelay {
 public:
  DelayRelay(int targetPort, int delayMs) : m_targetPort(targetPort), m_delay(delayMs) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = loopback(0);
    socklen_t len = sizeof addr;
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 64) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("the relay cannot listen");
    m_port = ntohs(addr.sin_port);
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    m_thread = std::thread([this] { run(); });
  }
  ~DelayRelay() {
    uint64_t one = 1;
    (void)!::write(m_stop, &one, sizeof one);
    m_thread.join();
    for (Direction& d : m_directions) ::close(d.from);
    ::close(m_listen);
    ::close(m_stop);
  }
  DelayRelay(const DelayRelay&) = delete;
  DelayRelay& operator=(const DelayRelay&) = delete;

  int port() const { return m_port; }

 private:
  using Clock = std::chrono::steady_clock;
  // Bytes read from `from` that go to `to` when their time comes; an empty chunk is the end.
  struct Direction {
    int from, to;
    std::deque<std::pair<Clock::time_point, std::string>> chunks;
    bool ended = false;
  };

  static sockaddr_in loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
  }

  void accept() {
    const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) return;
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = loopback(m_targetPort);
    if (::connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(client);
      ::close(server);
      return;
    }
    m_directions.push_back({client, server, {}, false});
    m_directions.push_back({server, client, {}, false});
  }

  void run() {
    for (;;) {
      std::vector<pollfd> fds = {{m_stop, POLLIN, 0}, {m_listen, POLLIN, 0}};
      std::vector<Direction*> reading;
      int timeout = -1;
      for (Direction& d : m_directions) {
        if (!d.ended) {
          fds.push_back({d.from, POLLIN, 0});
          reading.push_back(&d);
        }
        if (!d.chunks.empty()) {
          const auto wait =
              std::chrono::ceil<std::chrono::milliseconds>(d.chunks.front().first - Clock::now());
          const int ms = static_cast<int>(std::max<int64_t>(0, wait.count()));
          timeout = timeout < 0 ? ms : std::min(timeout, ms);
        }
      }
      ::poll(fds.data(), fds.size(), timeout);
      if (fds[0].revents) return;
      if (fds[1].revents & POLLIN) accept();
      for (size_t i = 0; i < reading.size(); ++i) {
        if (!fds[i + 2].revents) continue;
        char buffer[65536];
        const ssize_t n = ::read(reading[i]->from, buffer, sizeof buffer);
        reading[i]->chunks.emplace_back(Clock::now() + m_delay,
                                        n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "");
        if (n <= 0) reading[i]->ended = true;
      }
      deliver();
    }
  }

  // Passes on every chunk whose time has come; a connection whose both ends are done goes.
  void deliver() {
    const auto now = Clock::now();
    for (Direction& d : m_directions)
      while (!d.chunks.empty() && d.chunks.front().first <= now) {
        const std::string& bytes = d.chunks.front().second;
        if (bytes.empty()) ::shutdown(d.to, SHUT_WR);
        for (size_t sent = 0; sent < bytes.size();) {
          const ssize_t n = ::send(d.to, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
          if (n <= 0) break;
          sent += static_cast<size_t>(n);
        }
        d.chunks.pop_front();
      }
    for (auto it = m_directions.begin(); it != m_directions.end();) {
      auto other = std::next(it);
      const bool done = it->ended && it->chunks.empty() && other->ended && other->chunks.empty();
      if (done) {
        ::close(it->from);
        ::close(other->from);
        it = m_directions.erase(it, std::next(other));
      } else {
        it = std::next(other);
      }
    }
  }

  int m_targetPort;
  std::chrono::milliseconds m_delay;
  int m_listen = -1;
  int m_stop = -1;
  int m_port = 0;
  // Two directions per connection, next to each other.
  std::list<Direction> m_directions;
  std::thread m_thread;
};
