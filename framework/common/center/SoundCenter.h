// The sound centre: effects played by name, each as its own VeSound, optionally on a numbered
// channel that holds one sound at a time and with an optional cap on the running copies of one
// name (SysSetting::maxSoundChannel, off at 50000 or more); and the background music, handed to
// the music player. Both can be switched off and have their own volume; `pause` and `resume`
// switch off and back on what was on.
//
// Counting. A counted play that got a channel raises its name's count while the sound runs
// (playing or paused); a play without a channel, or whose sound is missing, counts nothing. The
// count goes down again when the sound completes and when it was stopped in any way (a channel
// taking a new sound, stopSound, a direct stop; settled at the name's next play), so that stopped
// sounds never keep a name refused. A name may run maxSoundChannel + 1 copies at once.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Fn.h"
#include "vfw/sound/VeSound.h"
#include "vfw/utils/core/Singleton.h"

namespace common::center {

class SoundCenter : public vfw::utils::core::Singleton {
 public:
  using VeSound = vfw::sound::VeSound;

  // Rewrites every effect name before use (name in, name out); unset by default.
  static inline rt::Fn globalSoundSrcHack;

  // Also installs the buttons' play hook, which plays through this centre while it lives.
  SoundCenter();
  static rt::Ref<SoundCenter> getInstance();
  static rt::Ref<SoundCenter> getIns() { return getInstance(); }

  // Plays an effect; null when effects are off, the name is empty or its cap is reached.
  rt::Ref<VeSound> play(std::string name, double volume = 1, double pan = 0, int32_t channel = -1,
                        bool count = true, int32_t loop = 1);
  // Stops the sound on that channel, if any.
  void stopSound(int32_t channel);

  void bgmPlay(const std::string& name, rt::Fn onStop = nullptr, bool restartSame = false);
  void bgmPause();
  void bgmContinue();
  void bgmStop(rt::Fn onStop = nullptr);
  bool bgmIsPlaying() const;

  // A new VeSound of that name over the sound the registry's sound manager finds (which raises
  // "没有名称为 <name> 的声音文件!" when there is none); null when the record holds no sound.
  virtual rt::Ref<VeSound> getVeSound(const std::string& name);

  double bgmVolume() const { return _bgmVolume; }
  void setBgmVolume(double value);
  double effectVolume() const { return _effectVolume; }
  void setEffectVolume(double value) { _effectVolume = value; }

  void setBgmEnable(bool enable);
  void setEffectEnable(bool enable) { effectEnable = enable; }
  void pause();
  void resume();

  double _bgmVolume = 1;
  bool bgmEnable = true;
  double _effectVolume = 1;
  bool effectEnable = true;
  std::map<int32_t, rt::Ref<VeSound>> soundChannel;
  std::map<std::string, int32_t> _dic;
  std::optional<std::string> bgmname;
  std::optional<std::string> bgmEnableName;
  bool pause_bgm = false;
  bool pause_effectEnable = false;

 private:
  static bool capApplies();
  // One entry of a name list joined by ",", taken at random.
  static std::string pickOne(const std::string& names);
  // Lowers the count of `name` for each of its counted sounds that no longer runs.
  void settle(const std::string& name);
  void onCountedComplete(rt::Event& event);

  std::map<std::string, std::vector<rt::Ref<VeSound>>> m_counted;
};

}  // namespace common::center
