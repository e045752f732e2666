/*
 * Picks a loader by resource type and sets its decoding flags before handing it over; the caller
 * starts the load.
 */
#include "common/net/resource/ResourceType.h"

#include "vfw/display/NetImg.h"
#include "vfw/net/VeByteLoader.h"
#include "vfw/net/VeDisplayLoader.h"
#include "vfw/net/VeSoundLoader.h"
#include "vfw/net/VeStringLoader.h"

namespace common::net::resource {

rt::Ref<vfw::net::base::VeLoader> ResourceType::createLoader(std::string_view type, bool crypto,
                                                             bool binaryMode) {
  using namespace vfw::net;
  // Types are compared by content and case, so "SWF" in capitals falls through to the byte loader.
  if (type == SWF) {
    auto loader = rt::make<VeDisplayLoader>();
    loader->binaryMode = binaryMode;
    return loader;
  }
  if (type == JPG || type == PNG) {
    auto loader = rt::make<VeDisplayLoader>();
    loader->picturesOnly = true;
    // For pictures the global switch decides, and the crypto argument is not consulted.
    loader->cryptoMode = vfw::display::NetImg::globalImgCryptoMode;
    return loader;
  }
  if (type == XML || type == TXT || type == JSON || type == CSV) {
    auto loader = rt::make<VeStringLoader>();
    loader->cryptoMode = crypto;
    return loader;
  }
  if (type == MP3) return rt::make<VeSoundLoader>();
  return rt::make<VeByteLoader>();
}

}  // namespace common::net::resource
