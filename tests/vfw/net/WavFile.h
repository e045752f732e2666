// A short WAV file (16-bit stereo PCM, silence) for the sound loaders' tests.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

inline std::string wavFile(uint32_t frames = 4410, uint32_t rate = 44100) {
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  };
  const uint32_t dataSize = frames * 4;
  std::string wav = "RIFF";
  u32(wav, 36 + dataSize);
  wav += "WAVEfmt ";
  u32(wav, 16);
  u16(wav, 1);  // PCM
  u16(wav, 2);
  u32(wav, rate);
  u32(wav, rate * 4);
  u16(wav, 4);
  u16(wav, 16);
  wav += "data";
  u32(wav, dataSize);
  wav.append(dataSize, '\0');
  return wav;
}

}  // namespace testsupport
