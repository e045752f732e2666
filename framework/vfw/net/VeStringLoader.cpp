/*
 * Fetches text and, where decoding applies, turns the response into plain text on request. load
 * drops the cached text before the shared start, doLoad passes the path through up to two hooks
 * and sends the request, and getData decodes on demand and keeps the result.
 */
#include "vfw/net/VeStringLoader.h"

#include "common/manager/RM.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "vfw/VfwSetting.h"
#include "vfw/utils/crypto/EncryptedText.h"

namespace vfw::net {

rt::Fn VeStringLoader::globalCryptoModeFunction = rt::Fn(&VeStringLoader::textDecodeString);

std::string VeStringLoader::textDecodeString(const std::string& str) {
  return utils::crypto::EncryptedText::decode(str, VfwSetting::textCryptoKey);
}

VeStringLoader::VeStringLoader() : urlLoader(rt::make<rt::URLLoader>()) {
  urlLoader->setDataFormat(rt::URLLoader::DataFormat::Text);
}

void VeStringLoader::load(const std::string& src, rt::Fn onComplete, rt::Fn onProgress,
                          rt::Fn onError) {
  cryptoData.reset();  // a new load must not be answered with the previous resource's text
  VeLoader::load(src, std::move(onComplete), std::move(onProgress), std::move(onError));
}

void VeStringLoader::doLoad() {
  listenTo(*urlLoader);
  std::string path;
  try {
    path = _src;
    if (common::manager::RM::globalSrcHack)
      path = common::manager::RM::globalSrcHack(path).toString();
    // The hash hook receives the path as the source hook left it, and runs only for a resource
    // that will be decoded.
    if (decodes() && globalCryptoModeSrcHash) path = globalCryptoModeSrcHash(path).toString();
  } catch (const std::exception& e) {
    // The request object is shared by all loads, so an earlier request is closed here; its
    // completion could otherwise be taken for this load's.
    urlLoader->close();
    failLater(*urlLoader, e.what());
    return;
  }
  urlLoader->load(rt::make<rt::URLRequest>(path));
}

rt::Value VeStringLoader::getData() {
  const rt::Value& response = urlLoader->data();
  // The switch is read at each call, so turning it off after a decode gives the raw response
  // again.
  if (!decodes()) return response;
  if (!cryptoData) cryptoData = globalCryptoModeFunction(response).toString();
  return rt::Value(*cryptoData);
}

void VeStringLoader::removeHandler() {
  stopListening(*urlLoader);
  VeLoader::removeHandler();
}

namespace {
const rt::ClassRegistration registration = rt::describe<VeStringLoader>()
                                               .base<base::VeLoader>()
                                               .field("urlLoader", &VeStringLoader::urlLoader)
                                               .field("cryptoMode", &VeStringLoader::cryptoMode);
}  // namespace

}  // namespace vfw::net
