// The base protocol of the framework's loaders: one resource fetched from a path and handed over
// through three callbacks (completion, progress, error). The kinds override doLoad, getData,
// stopLoad and removeHandler; everything else is shared.
//
// Each load owns its callbacks: a callback that starts another load on the same loader keeps the
// new load's callbacks and listeners (the clean-up after the callback sees that a newer load began
// and leaves them alone), and a notice from a load that was replaced is never delivered.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/EventDispatcher.h"
#include "rt/core/Fn.h"
#include "rt/core/Object.h"

namespace rt {
class IOErrorEvent;
class ProgressEvent;
}  // namespace rt

namespace vfw::net::base {

class VeLoader : public rt::Object {
 public:
  // Stores the callbacks and the source, then starts the kind's request (doLoad).
  virtual void load(const std::string& src, rt::Fn onComplete = nullptr,
                    rt::Fn onProgress = nullptr, rt::Fn onError = nullptr);
  // Starts the platform request; the base does nothing.
  virtual void doLoad() {}
  // The loaded data; the base gives undefined.
  virtual rt::Value getData() { return {}; }
  // Ends a running request without notice; the base only drops the callbacks.
  virtual void stopLoad() { removeHandler(); }

  // The completion notice: calls the completion callback and then clears the callbacks; without
  // a completion callback nothing happens and the listeners stay registered.
  virtual void completeHandler(rt::Event& event);
  // The I/O-error notice: traces it, lengthens its text, hands it to the error callback and clears
  // the callbacks.
  virtual void errorHandler(rt::IOErrorEvent& event);
  // A progress notice: copies its counters (cut to 32 bits) and calls the progress callback.
  virtual void progressHandler(rt::ProgressEvent& event);
  // Drops the three callbacks; the kinds first unregister their listeners.
  virtual void removeHandler();
  // Does nothing, in every kind.
  virtual void unload() {}

  int32_t bytesLoaded() const { return _bytesLoaded; }
  int32_t bytesTotal() const { return _bytesTotal; }
  const std::string& src() const { return _src; }
  const rt::Fn& onComplete() const { return _onComplete; }
  const rt::Fn& onProgress() const { return _onProgress; }
  const rt::Fn& onError() const { return _onError; }

 protected:
  VeLoader() = default;

  // Registers the three handlers on the platform object (weakly, so that the platform object does
  // not keep its loader alive) or takes them off again.
  void listenTo(rt::EventDispatcher& target);
  void stopListening(rt::EventDispatcher& target);
  // Reports a failure that happened while starting the request (a hook that threw) as an I/O error
  // of `target`, on the next turn of the loop, as the platform reports its own failures.
  void failLater(rt::EventDispatcher& target, const std::string& text);
  // Counts loads, so that a posted notice or a callback's clean-up can tell a newer load began.
  uint64_t loadNumber() const { return m_loadNumber; }

  rt::Fn _onComplete;
  rt::Fn _onProgress;
  rt::Fn _onError;
  int32_t _bytesLoaded = 0;
  int32_t _bytesTotal = 0;
  std::string _src;

 private:
  uint64_t m_loadNumber = 0;
};

}  // namespace vfw::net::base
