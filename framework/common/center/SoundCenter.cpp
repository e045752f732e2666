/*
 * Plays effects and background music by name, with separate switches and volumes. An effect passes
 * through play: name rewriting, random choice from a list, the cap test, lookup, channel takeover,
 * then counting. _dic holds the count for each name and m_counted the sounds behind it; settle
 * brings the two into line. Music goes to BgmPlayer, while bgmname keeps the entry taken and
 * bgmEnableName the request to start again when music is switched on.
 */
#include "common/center/SoundCenter.h"

#include <cmath>

#include "common/manager/RM.h"
#include "common/manager/SndManager.h"
#include "common/utils/SysSetting.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/Random.h"
#include "rt/core/Trace.h"
#include "vfw/sound/BgmPlayer.h"
#include "vfw/ui/controls/VeButton.h"

namespace common::center {

using vfw::sound::BgmPlayer;

namespace {
// The cap is off from this value of maxSoundChannel on.
constexpr int NO_CAP = 50000;
}  // namespace

SoundCenter::SoundCenter() {
  BgmPlayer::getInstance()->setDelay(500);
  // From now on buttons play their sounds here; once this centre is gone they play nothing.
  vfw::ui::controls::VeButton::playSoundHook = [centre = rt::Weak<SoundCenter>(this)](
                                                   const std::string& name, double volume) {
    if (rt::Ref<SoundCenter> c = centre.lock()) c->play(name, volume);
  };
}

rt::Ref<SoundCenter> SoundCenter::getInstance() {
  return Singleton::getInstanceOrCreate<SoundCenter>();
}

bool SoundCenter::capApplies() {
  return utils::SysSetting::maxSoundChannel < NO_CAP;
}

std::string SoundCenter::pickOne(const std::string& names) {
  std::vector<std::string> entries;
  size_t start = 0;
  for (size_t comma; (comma = names.find(',', start)) != std::string::npos; start = comma + 1)
    entries.push_back(names.substr(start, comma - start));
  entries.push_back(names.substr(start));
  // With three entries and a random value of 0.5, floor(1.5) gives index 1, the second entry. The
  // clamp below keeps the index on the last entry if the product ever reaches the size. A name
  // without a comma is its own single entry.
  const auto index = static_cast<size_t>(std::floor(entries.size() * rt::random()));
  return entries[std::min(index, entries.size() - 1)];
}

rt::Ref<SoundCenter::VeSound> SoundCenter::getVeSound(const std::string& name) {
  manager::RM::getInstance();
  rt::Ref<rt::Sound> sound = manager::RM::SND->getSound(name);
  return sound ? rt::make<VeSound>(name, std::move(sound)) : nullptr;
}

rt::Ref<SoundCenter::VeSound> SoundCenter::play(std::string name, double volume, double pan,
                                                int32_t channel, bool count, int32_t loop) {
  if (!effectEnable || name.empty()) return nullptr;
  // Runs before the list is split, so the rewritten name may itself be a list such as "a,b".
  if (globalSoundSrcHack) name = globalSoundSrcHack(name).toString();
  const size_t comma = name.find(',');
  if (comma != std::string::npos && comma > 0) name = pickOne(name);
  if (capApplies()) {
    // Settled before the test, so that copies stopped since the last play give up their places
    // first.
    settle(name);
    // With maxSoundChannel at 2, counts 0, 1 and 2 pass, so a third copy still starts; the fourth
    // play finds 3 and is refused.
    auto it = _dic.find(name);
    if (it == _dic.end())
      _dic[name] = 0;
    else if (it->second > utils::SysSetting::maxSoundChannel)
      return nullptr;
  }
  if (volume < 0) volume = 0;
  // Applied once, at the start: 0.5 at an effect volume of 0.4 plays at 0.2, and a later
  // setEffectVolume does not reach sounds already playing.
  volume *= _effectVolume;
  // Looked up before the channel is touched, so a missing sound throws while the channel's
  // previous sound plays on.
  rt::Ref<VeSound> sound = getVeSound(name);
  if (!sound) throw rt::Error("警告：缺少" + name + "的声音文件。");
  // A negative number means no channel, and such sounds may overlap freely.
  if (channel >= 0) {
    if (rt::Ref<VeSound> previous = soundChannel[channel]) previous->stop();
    soundChannel[channel] = sound;
  }
  sound->setVolume(volume);
  sound->setPan(pan);
  sound->play(loop);
  // Only a counted play that got a channel holds a place under the cap.
  if (count && capApplies() && sound->status != VeSound::STOPPED) {
    ++_dic[name];
    m_counted[name].push_back(sound);
    sound->addEventListener(rt::SoundChannel::SOUND_COMPLETE,
                            rt::Fn::weak(this, &SoundCenter::onCountedComplete));
  }
  return sound;
}

void SoundCenter::onCountedComplete(rt::Event& event) {
  if (auto* sound = dynamic_cast<VeSound*>(event.target())) settle(sound->name);
}

void SoundCenter::settle(const std::string& name) {
  auto it = m_counted.find(name);
  if (it == m_counted.end()) return;
  // Erasing a sound and lowering the count go together, so each sound is counted off once, whether
  // its completion or the next play gets here first. With three listed and two stopped, the count
  // goes from 3 to 1.
  const auto ended = std::erase_if(
      it->second, [](const rt::Ref<VeSound>& s) { return s->status == VeSound::STOPPED; });
  int32_t& n = _dic[name];
  n = std::max<int32_t>(0, n - static_cast<int32_t>(ended));
  if (it->second.empty()) m_counted.erase(it);
}

void SoundCenter::stopSound(int32_t channel) {
  auto it = soundChannel.find(channel);
  // The stopped sound stays in the map until another play takes the channel.
  if (it != soundChannel.end() && it->second) it->second->stop();
}

void SoundCenter::bgmPlay(const std::string& requested, rt::Fn onStop, bool restartSame) {
  // Noted before the switch is tested, so music requested while music is off starts once it is
  // switched on. The whole list is kept, not the entry drawn from it.
  bgmEnableName = requested;
  if (!bgmEnable) return;
  rt::trace("play bgm " + requested);
  // Without a comma, find gives npos, which is not 0, so pickOne returns the name unchanged; only
  // a leading comma skips the draw.
  const std::string name = requested.find(',') != 0 ? pickOne(requested) : requested;
  // For a list, the entry just drawn is compared: with "a,b" and a playing, drawing a lets it go
  // on and drawing b changes the music. When it goes on, the new `onStop` is dropped.
  if (bgmname == name && !restartSame) return;
  // The name is taken only once its sound exists, so that a missing sound leaves the state alone.
  rt::Ref<VeSound> music = getVeSound(name);
  bgmname = name;
  BgmPlayer::getInstance()->play(std::move(music), std::move(onStop));
}

void SoundCenter::bgmPause() {
  BgmPlayer::getInstance()->pause();
}

void SoundCenter::bgmContinue() {
  if (bgmEnable) BgmPlayer::getInstance()->continu();
}

bool SoundCenter::bgmIsPlaying() const {
  return BgmPlayer::getInstance()->playing();
}

void SoundCenter::bgmStop(rt::Fn onStop) {
  bgmEnableName = "";
  BgmPlayer::getInstance()->stop(std::move(onStop));
  bgmname.reset();
}

void SoundCenter::setBgmVolume(double value) {
  _bgmVolume = value;
  BgmPlayer::getInstance()->setVolume(value);
}

void SoundCenter::setBgmEnable(bool enable) {
  if (enable) {
    if (bgmEnableName && !bgmEnableName->empty()) {
      // Must be set before bgmPlay, which returns early while the switch is off.
      bgmEnable = true;
      bgmPlay(*bgmEnableName, nullptr, true);
    }
  } else {
    // Read before bgmStop clears both names, then put back as the request. If "a,b" had drawn b,
    // switching on again plays b.
    std::optional<std::string> playing = bgmIsPlaying() ? bgmname : std::nullopt;
    bgmStop();
    if (playing) bgmEnableName = playing;
  }
  bgmEnable = enable;
}

void SoundCenter::pause() {
  // The flags record only what was on, so resume does not switch on effects that were already off.
  // They are not cleared here, so a second pause keeps what the first one noted.
  if (bgmIsPlaying()) {
    pause_bgm = true;
    bgmPause();
  }
  if (effectEnable) {
    pause_effectEnable = true;
    setEffectEnable(false);
  }
}

void SoundCenter::resume() {
  // bgmContinue tests bgmEnable again, so music switched off during the pause is not continued.
  if (pause_bgm) bgmContinue();
  if (pause_effectEnable) setEffectEnable(true);
  pause_bgm = pause_effectEnable = false;
}

namespace {
const rt::ClassRegistration registration = rt::describe<SoundCenter>()
                                               .base<vfw::utils::core::Singleton>()
                                               .field("_bgmVolume", &SoundCenter::_bgmVolume)
                                               .field("bgmEnable", &SoundCenter::bgmEnable)
                                               .field("_effectVolume", &SoundCenter::_effectVolume)
                                               .field("effectEnable", &SoundCenter::effectEnable);
}  // namespace

}  // namespace common::center
