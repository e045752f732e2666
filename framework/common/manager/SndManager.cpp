/*
 * Resolves a sound name in order of cost: filed record, sound class, then stream. The last two
 * file their result, so the next request for that name ends at the first step.
 */
#include "common/manager/SndManager.h"

#include "common/manager/RM.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/ClassSpace.h"
#include "rt/core/Error.h"
#include "rt/net/IOErrorEvent.h"

namespace common::manager {

namespace {

bool isSoundPath(const std::string& id) {
  // Position 0 is refused: "a.mp3" gives 1 and passes, a bare ".mp3" does not.
  const size_t mp3 = id.find(".mp3");
  return (mp3 != std::string::npos && mp3 > 0) || id.find("http://") != std::string::npos ||
         id.find("file://") != std::string::npos;
}

}  // namespace

void SndManager::addSoundMap(const std::string& id, rt::Ref<rt::Sound> sound) {
  auto record = rt::make<ResourceVo>();
  record->type = rt::Value("mp3");
  record->setData(rt::Value(sound.get()));
  record->id = rt::Value(id);
  record->loaded = true;
  // Creates the registry if needed, as RM::SND is null until then.
  RM::getInstance();
  RM::SND->push(record);
}

rt::Ref<rt::Sound> SndManager::getSound(const std::string& id) {
  if (ResourceVo* record = find(id)) return record->data().as<rt::Sound>();
  if (const rt::Class* c = rt::ClassSpace::global().find(id);
      c && c->is(rt::ClassKind::Sound) && c->hasFactory()) {
    if (auto sound = rt::Value(c->create()).as<rt::Sound>()) {
      addSoundMap(id, sound);
      return sound;
    }
  }
  if (isSoundPath(id)) return stream(id);
  throw rt::Error("没有名称为 " + id + " 的声音文件!");
}

rt::Ref<rt::Sound> SndManager::stream(const std::string& id) {
  auto sound = rt::make<rt::Sound>();
  // A stream that fails leaves the registry, so that the next request tries the path again.
  rt::Weak<SndManager> self(this);
  // Kept only to compare addresses; a counted reference in the sound's own listener would form a
  // cycle.
  rt::Sound* streamed = sound.get();
  sound->addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Fn([self, streamed, id](rt::Event&) {
                            rt::Ref<SndManager> manager = self.lock();
                            if (!manager) return;
                            ResourceVo* record = manager->find(id);
                            // The id may have been filed again with another sound meanwhile, so
                            // only the failed sound's own record is removed.
                            if (record && record->data().asObject() == streamed)
                              manager->remove(id);
                          }));
  sound->load(rt::make<rt::URLRequest>(id));
  addSoundMap(id, sound);
  return sound;
}

namespace {
const rt::ClassRegistration registration = rt::describe<SndManager>().base<BaseResourceManager>();
}  // namespace

}  // namespace common::manager
