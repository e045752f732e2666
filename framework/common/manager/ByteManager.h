// The manager of raw byte resources (and of every type without a manager of its own).
#pragma once

#include "common/manager/BaseResourceManager.h"
#include "rt/core/ByteArray.h"

namespace common::manager {

class ByteManager : public BaseResourceManager {
 public:
  // The data as a byte buffer, or null (also for data of another kind).
  rt::Ref<rt::ByteArray> getBytes(const std::string& id) const {
    return getData(id).as<rt::ByteArray>();
  }
};

}  // namespace common::manager
