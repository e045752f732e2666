// A way of letting the user pick files: the desktop's chooser, the in-app picker, or a scripted
// one in tests. The picker service (FilePicker) holds the one in use and keeps one request open
// at a time.
#pragma once

#include <functional>

#include "rt/pick/PickRequest.h"

namespace rt {

class PickerProvider {
 public:
  using Answer = std::function<void(PickResult)>;
  virtual ~PickerProvider() = default;

  // Shows the picker for `request` and returns at once; `answer` is called once, later, with the
  // choice or nothing (cancelled), unless `close` comes first.
  virtual void open(const PickRequest& request, Answer answer) = 0;
  // Takes the open picker away without answering.
  virtual void close() = 0;
};

}  // namespace rt
