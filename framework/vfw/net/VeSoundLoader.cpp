/*
 * Loads a source through one sound object that serves every load; the shared handlers are attached
 * when a load starts and taken off in removeHandler.
 */
#include "vfw/net/VeSoundLoader.h"

#include "rt/core/ClassBuilder.h"

namespace vfw::net {

VeSoundLoader::VeSoundLoader() : sound(rt::make<rt::Sound>()) {}

void VeSoundLoader::doLoad() {
  listenTo(*sound);
  sound->load(rt::make<rt::URLRequest>(_src));
}

void VeSoundLoader::removeHandler() {
  stopListening(*sound);
  VeLoader::removeHandler();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<VeSoundLoader>().base<base::VeLoader>().field("sound", &VeSoundLoader::sound);
}  // namespace

}  // namespace vfw::net
