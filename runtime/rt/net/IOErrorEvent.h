// A failed load or transfer: an id saying what kind of failure it was and a text for people.
#pragma once

#include "rt/core/Event.h"

namespace rt {

class IOErrorEvent : public Event {
 public:
  static constexpr const char* IO_ERROR = "ioError";

  // The kinds of failure (errorID).
  static constexpr int HTTP_STATUS = 1;   // the server answered with a status outside 2xx
  static constexpr int TRUNCATED = 2;     // the body ended before its announced length
  static constexpr int CONNECT = 3;       // the connection was refused or could not be made
  static constexpr int RESET = 4;         // the connection broke off
  static constexpr int DNS = 5;           // the host name did not resolve
  static constexpr int TIMEOUT = 6;       // (almost) nothing arrived within the request's timeout
  static constexpr int NOT_FOUND = 7;     // a local file that does not exist
  static constexpr int PATH_REFUSED = 8;  // a local path that would leave its folder
  static constexpr int READ = 9;          // a local file that could not be read
  static constexpr int UNSUPPORTED = 10;  // a scheme the loader does not serve
  static constexpr int TRANSFER = 11;     // any other transfer failure (TLS, protocol, ...)
  static constexpr int WRITE = 12;        // a download's file could not take the body (disk full)
  static constexpr int TOO_LARGE = 13;    // a download's body was larger than its limit
  static constexpr int INTEGRITY = 14;    // a download's file did not have its expected digest

  IOErrorEvent(std::string type, std::string text, int errorID)
      : Event(std::move(type)), m_text(std::move(text)), m_errorID(errorID) {}

  const std::string& text() const { return m_text; }
  // Listeners may add to the text before passing the notice on.
  void setText(std::string text) { m_text = std::move(text); }
  int errorID() const { return m_errorID; }

  Ref<Event> clone() const override { return make<IOErrorEvent>(type(), m_text, m_errorID); }
  std::string toString() const override {
    return formatToString("IOErrorEvent",
                          "text=\"" + m_text + "\" errorID=" + std::to_string(m_errorID));
  }

 private:
  std::string m_text;
  int m_errorID;
};

}  // namespace rt
