// Errors that escape the code the runtime calls back: listeners of the events it sends, timers,
// frame scripts, tweens, I/O completions. The loop catches each one where it calls back, so that a
// faulty callback cannot end the program or stop the callbacks after it: the error is written to
// the trace log as "<name>: <message>" and passed to the handler that the application object
// installs (it sends the uncaught-error event); then the program carries on.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "rt/core/Error.h"

namespace rt {

using UncaughtErrorHandler = std::function<void(const Error& error)>;

// Installs the handler that hears of every uncaught error; returns the previous one.
UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler);

// Reports an error that escaped a callback: a runtime error as it is, any other exception as an
// Error with its text. An error raised by the handler itself is only traced.
void reportUncaughtError(const std::exception_ptr& error);

// Runs the callback and reports an error escaping it; false when one did.
template <typename F>
bool runGuarded(F&& callback) {
  try {
    std::forward<F>(callback)();
    return true;
  } catch (...) {
    reportUncaughtError(std::current_exception());
    return false;
  }
}

}  // namespace rt
