// The sound loader: its sound object loads the source unchanged (no path hook applies) and is
// the loaded data; the runtime's audio decodes it once its bytes have arrived.
#pragma once

#include "rt/audio/Sound.h"
#include "vfw/net/base/VeLoader.h"

namespace vfw::net {

class VeSoundLoader : public base::VeLoader {
 public:
  VeSoundLoader();

  // The sound, made once, that loads from the path.
  rt::Ref<rt::Sound> sound;

  void doLoad() override;
  // The sound object.
  rt::Value getData() override { return rt::Value(sound.get()); }
  // Closes the sound's stream.
  void stopLoad() override { sound->close(); }
  void removeHandler() override;
};

}  // namespace vfw::net
