// Decoding of compressed sound files into PcmData: mp3 through libmpg123 (with its gapless
// trimming of encoder delay and padding, so that a looped mp3 has no gap), WAV and Ogg Vorbis
// through libsndfile. The format is told by the bytes, not by a file name. Mono sources come out
// as two equal channels; sources with more channels keep their first two.
#pragma once

#include <cstdint>
#include <span>

#include "rt/audio/PcmData.h"

namespace rt {

// Throws rt::IOError when the bytes are not a sound this runtime decodes.
PcmData decodeAudio(std::span<const uint8_t> bytes);

// The decoders by format; decodeAudio picks one.
PcmData decodeMp3(std::span<const uint8_t> bytes);
PcmData decodeSndfile(std::span<const uint8_t> bytes);

}  // namespace rt
