/*
 * Fetches a source as raw bytes through one platform request that serves every load; the shared
 * handlers are attached when a load starts and taken off in removeHandler.
 */
#include "vfw/net/VeByteLoader.h"

#include "rt/core/ClassBuilder.h"

namespace vfw::net {

VeByteLoader::VeByteLoader() : urlLoader(rt::make<rt::URLLoader>()) {
  urlLoader->setDataFormat(rt::URLLoader::DataFormat::Binary);
}

void VeByteLoader::doLoad() {
  listenTo(*urlLoader);
  urlLoader->load(rt::make<rt::URLRequest>(_src));
}

void VeByteLoader::removeHandler() {
  stopListening(*urlLoader);
  VeLoader::removeHandler();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<VeByteLoader>().base<base::VeLoader>().field("urlLoader",
                                                              &VeByteLoader::urlLoader);
}  // namespace

}  // namespace vfw::net
