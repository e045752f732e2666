// Errors raised for programming errors and misuse. Each kind carries the runtime's error name, so
// that a caught error reads as "<name>: <message>" in the trace log.
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, int id = 0) : Error("Error", message, id) {}
  const std::string& message() const { return m_message; }
  const std::string& name() const { return m_name; }
  int errorID() const { return m_id; }
  // "<name>: <message>", the form a trace of the error shows.
  std::string toString() const { return m_name + ": " + m_message; }

 protected:
  Error(const char* name, const std::string& message, int id)
      : std::runtime_error(message), m_name(name), m_message(message), m_id(id) {}

 private:
  std::string m_name;
  std::string m_message;
  int m_id;
};

#define RT_ERROR_KIND(Kind)                                                              \
  class Kind : public Error {                                                            \
   public:                                                                               \
    explicit Kind(const std::string& message, int id = 0) : Error(#Kind, message, id) {} \
  }

RT_ERROR_KIND(ArgumentError);
RT_ERROR_KIND(RangeError);
RT_ERROR_KIND(TypeError);
RT_ERROR_KIND(IllegalOperationError);
RT_ERROR_KIND(EOFError);
RT_ERROR_KIND(IOError);
RT_ERROR_KIND(SecurityError);
RT_ERROR_KIND(SyntaxError);

#undef RT_ERROR_KIND

}  // namespace rt
