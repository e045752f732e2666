// A runtime on the virtual clock with frames every 10 ms (so that fades step on exact
// milliseconds) and its loopback audio engine; single instances and mixer settings are reset
// after each test.
#pragma once

#include <gtest/gtest.h>

#include "rt/audio/AudioEngine.h"
#include "rt/audio/AudioTestSupport.h"
#include "rt/audio/SoundMixer.h"
#include "rt/loop/Runtime.h"
#include "vfw/utils/core/Singleton.h"

namespace vfw::sound::test {

class SoundFixture : public ::testing::Test {
 protected:
  SoundFixture() { runtime.setFrameRate(100); }

  void TearDown() override {
    utils::core::Singleton::removeAll();
    rt::SoundMixer::setMaxVoices(32);
  }

  rt::Runtime runtime;
  rt::AudioEngine& engine = runtime.service<rt::AudioEngine>();
};

}  // namespace vfw::sound::test
