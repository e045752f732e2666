// The raw-bytes loader: requests its source unchanged (no path hook applies) and gives the
// response as a byte buffer.
#pragma once

#include "rt/net/URLLoader.h"
#include "vfw/net/base/VeLoader.h"

namespace vfw::net {

class VeByteLoader : public base::VeLoader {
 public:
  VeByteLoader();

  // The platform request, made once; its response arrives as bytes.
  rt::Ref<rt::URLLoader> urlLoader;

  void doLoad() override;
  // The response bytes (a ByteArray), undefined before completion.
  rt::Value getData() override { return urlLoader->data(); }
  void stopLoad() override { urlLoader->close(); }
  void removeHandler() override;
};

}  // namespace vfw::net
