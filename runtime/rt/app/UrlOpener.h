// Opening a URL in the system browser. The handler is replaceable: on a desktop it starts
// `xdg-open` with the URL as its one argument (no shell ever reads the URL); tests install a
// Recorder that keeps what was asked for.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

class UrlOpener {
 public:
  using Handler = std::function<void(const std::string& url, const std::string& target)>;

  // Opens `url` in the window named `target` through the installed handler.
  static void open(const std::string& url, const std::string& target = "_blank");
  // Installs a handler and returns the previous one; an empty handler restores the desktop one.
  static Handler setHandler(Handler handler);
  // The desktop handler: spawns `xdg-open <url>` found on PATH; a failure to start it is traced.
  static void openOnDesktop(const std::string& url, const std::string& target);

  // Records every open while it lives instead of opening anything; restores the previous handler.
  class Recorder {
   public:
    struct Opened {
      std::string url;
      std::string target;
      bool operator==(const Opened&) const = default;
    };
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    const std::vector<Opened>& opened() const { return m_opened; }

   private:
    std::vector<Opened> m_opened;
    Handler m_previous;
  };
};

}  // namespace rt
