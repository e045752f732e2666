/*
 * Turns an escaped exception into an Error, traces it, then hands it to the installed handler.
 * Tracing comes first, so the line is written before the handler can fail.
 */
#include "rt/core/UncaughtError.h"

#include "rt/core/Trace.h"

namespace rt {

namespace {
UncaughtErrorHandler& installedHandler() {
  static UncaughtErrorHandler handler;
  return handler;
}

// Rethrowing reveals the type: an Error comes back as a copy, a standard exception keeps only its
// what() text.
Error asError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Error& e) {
    return e;
  } catch (const std::exception& e) {
    return Error(e.what());
  } catch (...) {
    return Error("An unknown exception escaped a callback");
  }
}
}  // namespace

UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler) {
  return std::exchange(installedHandler(), std::move(handler));
}

void reportUncaughtError(const std::exception_ptr& error) {
  const Error e = asError(error);
  trace(e.toString());
  // A copy: the handler may replace itself while it runs.
  UncaughtErrorHandler handler = installedHandler();
  if (!handler) return;
  try {
    handler(e);
  } catch (...) {
    // Not reported again, since that would call the failing handler once more.
    trace(asError(std::current_exception()).toString());
  }
}

}  // namespace rt
