// The picking service: one provider in use (the desktop's chooser when one is installed and a
// display exists, else what the application installs, such as the in-app picker), one request
// open at a time. A new request closes the open one, whose answer is then never delivered, so
// one dialog's answer cannot reach another's handler. Answers arrive through the event loop.
#pragma once

#include <memory>

#include "rt/pick/PickerProvider.h"

namespace rt {

class FilePicker {
 public:
  // Opens the picker; `answer` gets the choice or nothing (cancelled, or no picker available,
  // which is traced).
  static void pick(const PickRequest& request, PickerProvider::Answer answer);
  // Closes the open request without an answer.
  static void cancel();
  // Whether a request is open.
  static bool isOpen();

  // The provider in use, chosen on first use when none was installed (may be null).
  static std::shared_ptr<PickerProvider> provider();
  // Installs a provider (null: choose again on next use); closes an open request.
  static void setProvider(std::shared_ptr<PickerProvider> provider);
};

}  // namespace rt
