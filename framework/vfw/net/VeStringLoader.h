// The text loader: requests its source after the registry's path hook, and gives the response as
// text, or, for an encrypted text resource (its cryptoMode with the global switch on), the text
// decoded by globalCryptoModeFunction, once per load.
#pragma once

#include <optional>
#include <string>

#include "rt/core/Fn.h"
#include "rt/net/URLLoader.h"
#include "vfw/net/base/VeLoader.h"

namespace vfw::net {

class VeStringLoader : public base::VeLoader {
 public:
  // Encrypted text resources are decoded only while this is on.
  static inline bool globalCryptoMode = false;
  // Path text in, stored path text out: where an encrypted text resource is requested from.
  static inline rt::Fn globalCryptoModeSrcHash;
  // Stored text in, plain text out; textDecodeString by default.
  static rt::Fn globalCryptoModeFunction;

  // The default decoder: Base64, then AES with VfwSetting::textCryptoKey, then zlib inflation.
  static std::string textDecodeString(const std::string& str);

  VeStringLoader();

  // The platform request, made once; its response arrives as text.
  rt::Ref<rt::URLLoader> urlLoader;
  // This loader's resource is an encrypted text resource.
  bool cryptoMode = false;

  void load(const std::string& src, rt::Fn onComplete = nullptr, rt::Fn onProgress = nullptr,
            rt::Fn onError = nullptr) override;
  void doLoad() override;
  // The response text, or its decoded form (decoded on the first call after each load; a
  // decoding failure raises and leaves nothing cached).
  rt::Value getData() override;
  void stopLoad() override { urlLoader->close(); }
  void removeHandler() override;

 private:
  bool decodes() const { return cryptoMode && globalCryptoMode; }

  std::optional<std::string> cryptoData;
};

}  // namespace vfw::net
