/*
 * Routes each pick to a single shared provider and brings its result back through the event loop.
 * The process-wide State holds the provider, whether a request is open and a request number that
 * pick() and cancel() advance. The posted answer carries its own number and is dropped unless that
 * number is still current and open, which covers a result already queued when cancel() runs.
 */
#include "rt/pick/FilePicker.h"

#include <cstdint>
#include <cstdlib>

#include "rt/core/Trace.h"
#include "rt/loop/Runtime.h"
#include "rt/pick/DesktopChooser.h"

namespace rt {

namespace {

struct State {
  std::shared_ptr<PickerProvider> provider;
  bool chosen = false;
  // Counts requests, so that an answer of a closed request is recognised and dropped.
  uint64_t request = 0;
  bool open = false;
};

State& state() {
  static State s;
  return s;
}

bool hasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

std::shared_ptr<PickerProvider> FilePicker::provider() {
  State& s = state();
  if (!s.provider && !s.chosen) {
    // Set even if the search finds nothing, so later calls don't search again until
    // setProvider(nullptr) clears it.
    s.chosen = true;
    if (hasDisplay()) s.provider = DesktopChooser::find();
  }
  return s.provider;
}

void FilePicker::setProvider(std::shared_ptr<PickerProvider> provider) {
  // Must come before the swap, since cancel() closes the request through the provider still stored
  // in State.
  cancel();
  State& s = state();
  s.provider = std::move(provider);
  s.chosen = s.provider != nullptr;
}

void FilePicker::pick(const PickRequest& request, PickerProvider::Answer answer) {
  cancel();
  State& s = state();
  std::shared_ptr<PickerProvider> shown = provider();
  const uint64_t id = ++s.request;
  if (!shown) {
    trace("[FilePicker] no file picker is available:", request.title);
    Runtime::current().post([answer] { answer(std::nullopt); });
    return;
  }
  s.open = true;
  shown->open(request, [id, answer](PickResult result) {
    // Delivered on a later turn of the loop, and only while this request is the open one.
    Runtime::current().post([id, answer, result = std::move(result)] {
      State& s = state();
      if (id != s.request || !s.open) return;
      s.open = false;
      answer(result);
    });
  });
}

void FilePicker::cancel() {
  State& s = state();
  if (!s.open) return;
  s.open = false;
  ++s.request;
  if (s.provider) s.provider->close();
}

bool FilePicker::isOpen() {
  return state().open;
}

}  // namespace rt
