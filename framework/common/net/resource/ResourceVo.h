// One resource: where it comes from, its identifier and type (taken from the file name by
// setBySrc), the flags the main module's loading queue uses, and, once loaded, its data.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/Object.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Value.h"
#include "vfw/interfaces/IDispose.h"

namespace common::net::resource {

class ResourceVo : public rt::Object, public vfw::interfaces::IDispose {
 public:
  // A non-empty source path is taken apart by setBySrc.
  explicit ResourceVo(const std::string& src = "");

  // Texts that are null until set.
  rt::Value id;
  rt::Value src;
  rt::Value type;
  int32_t size = 0;
  int32_t loadwhenstart = 0;
  rt::Value team;
  rt::Value param;
  rt::Ref<rt::PlainObject> paramObj = rt::make<rt::PlainObject>();
  bool crypto = false;
  bool binaryMode = false;
  bool loaded = false;
  bool failed = false;
  int32_t retryCount = 0;

  // Stores the path; the file name's first "."-piece is the id, its second the type (null when
  // the name has no "."); not loaded, size -1.
  void setBySrc(const std::string& path);

  const rt::Value& data() const { return m_data; }
  // Stores the value and marks the record loaded, whatever the value.
  void setData(rt::Value value);
  void removeData();
  // Clears loaded, failed and the data.
  void dispose() override;

  // The identifier and type as texts ("" for null).
  std::string idText() const { return id.isNullish() ? std::string() : id.toString(); }
  std::string typeText() const { return type.isNullish() ? std::string() : type.toString(); }

 private:
  rt::Value m_data;
};

}  // namespace common::net::resource
