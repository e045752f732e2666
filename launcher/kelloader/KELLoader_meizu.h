// The application's entry: the root display container that the runtime puts on the stage. Once on
// the stage it configures the build (update server, channel, platform, channel adapter) and
// starts the update flow on itself.
#pragma once

#include <string>

#include "rt/display/Sprite.h"

namespace kelloader {

class KELLoader_meizu : public rt::Sprite {
 public:
  // This build's path on the update server.
  static constexpr const char* UPDATE_PATH = "updateserver/android/";
  // The update server's address (scheme, host, port, ending in "/"); the build setting unless a
  // run overrides it.
  static std::string serverAddress;

  KELLoader_meizu();

 private:
  void onAddedToStage(rt::Event& e);
};

}  // namespace kelloader
