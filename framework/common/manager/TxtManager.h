// The manager of text and JSON resources.
#pragma once

#include "common/manager/BaseResourceManager.h"

namespace common::manager {

class TxtManager : public BaseResourceManager {
 public:
  // The data as text; null without data.
  rt::Value getTxt(const std::string& id) const;
  // The value of the text as JSON; null without text. Invalid JSON raises the reader's error.
  rt::Value getJson(const std::string& id) const;
};

}  // namespace common::manager
