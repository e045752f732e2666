/*
 * Loads a picture or a module through a fresh platform loader each time. doLoad moves the shared
 * handlers from the old loader to the new one, works out the path and, where a hook supplies them,
 * the bytes, then loads from memory or from the path. A hook that throws is reported later,
 * through the same handler as a platform failure.
 */
#include "vfw/net/VeDisplayLoader.h"

#include "common/manager/RM.h"
#include "rt/core/ByteArray.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "vfw/display/NetImg.h"

namespace vfw::net {

using common::manager::RM;
using display::NetImg;

namespace {

rt::Ref<rt::ByteArray> bytesOf(const rt::Value& value, const char* hook) {
  auto bytes = value.as<rt::ByteArray>();
  if (!bytes) throw rt::TypeError(std::string(hook) + " did not give a byte buffer");
  return bytes;
}

}  // namespace

VeDisplayLoader::VeDisplayLoader() : loader(rt::make<rt::Loader>()) {}

void VeDisplayLoader::doLoad() {
  // With both modes set cryptoMode wins below, so the module hook is not needed then. This error
  // leaves doLoad directly, before the old loader is touched, unlike the hook failures caught
  // further down.
  if (binaryMode && !cryptoMode && !RM::swfSrcToBytesFunction)
    throw rt::Error("binaryMode加载需要先设置RM.swfSrcToBytesFunction");
  // The previous module loader keeps what it showed, but its load in progress stops.
  stopListening(loader->contentLoaderInfo());
  loader->close();
  loader = rt::make<rt::Loader>();
  listenTo(loader->contentLoaderInfo());
  loader->setPicturesOnly(picturesOnly || cryptoMode);
  rt::Ref<rt::ByteArray> bytes;
  std::string path;
  // The handlers are already on the new loader, so a failure in here can still reach them through
  // failLater.
  try {
    path = _src;
    if (RM::globalSrcHack) path = RM::globalSrcHack(path).toString();
    if (cryptoMode)
      bytes = bytesOf(NetImg::globalImgCryptoDecodeBytes(NetImg::globalImgCryptoGetBytes(path)),
                      "globalImgCryptoDecodeBytes");
    else if (binaryMode)
      bytes = bytesOf(RM::swfSrcToBytesFunction(path), "swfSrcToBytesFunction");
  } catch (const std::exception& e) {
    failLater(loader->contentLoaderInfo(), e.what());
    return;
  }
  // `bytes` is null only when neither mode is set, since bytesOf throws rather than return null.
  if (bytes)
    loader->loadBytes(*bytes, path);
  else
    loader->load(rt::make<rt::URLRequest>(path));
}

rt::Value VeDisplayLoader::getData() {
  if (rt::DisplayObject* content = loader->content()) return rt::Value(content);
  return rt::Value(nullptr);
}

void VeDisplayLoader::stopLoad() {
  try {
    loader->close();
    loader->unload();
  } catch (const std::exception&) {
    // Stopping an idle or empty loader has nothing to undo.
  }
}

void VeDisplayLoader::removeHandler() {
  stopListening(loader->contentLoaderInfo());
  VeLoader::removeHandler();
}

namespace {
const rt::ClassRegistration registration = rt::describe<VeDisplayLoader>()
                                               .base<base::VeLoader>()
                                               .field("loader", &VeDisplayLoader::loader)
                                               .field("cryptoMode", &VeDisplayLoader::cryptoMode)
                                               .field("binaryMode", &VeDisplayLoader::binaryMode);
}  // namespace

}  // namespace vfw::net
