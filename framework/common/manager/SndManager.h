// The manager of sounds. A sound is found by a registered record, else by a sound class of that
// full name in the class space (sounds compiled into a loaded module), else, for a name that is a
// path, by streaming it; whatever is found that way is registered under the name.
#pragma once

#include <string>

#include "common/manager/BaseResourceManager.h"
#include "rt/audio/Sound.h"

namespace common::manager {

class SndManager : public BaseResourceManager {
 public:
  // Files a loaded "mp3" record holding `sound` under `id` with the registry's sound manager.
  void addSoundMap(const std::string& id, rt::Ref<rt::Sound> sound);
  // The sound under `id`: a filed record's data, a new instance of a sound class named `id`, or
  // a sound streaming from `id` when it holds ".mp3" after its first character or "http://" or
  // "file://". A streamed sound that fails is unfiled again. Raises
  // "没有名称为 <id> 的声音文件!" when none of these applies.
  rt::Ref<rt::Sound> getSound(const std::string& id);

 private:
  rt::Ref<rt::Sound> stream(const std::string& id);
};

}  // namespace common::manager
