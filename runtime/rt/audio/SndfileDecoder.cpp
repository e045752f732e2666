// WAV, Ogg Vorbis and FLAC decoding with libsndfile through its virtual I/O over memory.
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "rt/audio/AudioDecoder.h"
#include "rt/core/Error.h"

namespace rt {

namespace {

// Views the caller's bytes without copying; the callbacks below receive it as their user pointer.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  sf_count_t position = 0;
};

sf_count_t fileLength(void* user) {
  return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t fileSeek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = static_cast<sf_count_t>(f->bytes.size());
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->position : size;
  // A seek outside the data stops at the nearest end instead of failing: in 1000 bytes, 10 past
  // the end gives 1000. So the count in fileRead() is never negative.
  f->position = std::clamp<sf_count_t>(base + offset, 0, size);
  return f->position;
}

sf_count_t fileRead(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  // Returns what is left when less than the request remains, and 0 at the end.
  const sf_count_t n = std::min(count, static_cast<sf_count_t>(f->bytes.size()) - f->position);
  if (n > 0) std::memcpy(out, f->bytes.data() + f->position, static_cast<size_t>(n));
  f->position += n;
  return n;
}

// Fills the write slot of the callback table; the file is opened for reading only.
sf_count_t fileWrite(const void*, sf_count_t, void*) {
  return 0;
}

sf_count_t fileTell(void* user) {
  return static_cast<MemoryFile*>(user)->position;
}

}  // namespace

PcmData decodeSndfile(std::span<const uint8_t> bytes) {
  SF_VIRTUAL_IO io{fileLength, fileSeek, fileRead, fileWrite, fileTell};
  // Declared before the handle, so it is destroyed after it and still exists when sf_close runs.
  MemoryFile file{bytes};
  SF_INFO info{};
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sf(sf_open_virtual(&io, SFM_READ, &info, &file),
                                                 sf_close);
  // There is no handle to ask after a failed open, so the null argument fetches the library's own
  // last error.
  if (!sf) throw IOError(std::string("Cannot decode sound: ") + sf_strerror(nullptr));
  if (info.channels < 1 || info.samplerate <= 0) throw IOError("Cannot decode sound: no audio");

  PcmData pcm;
  pcm.rate = info.samplerate;
  const size_t channels = static_cast<size_t>(info.channels);
  // Holds 4096 frames of all source channels: with six channels, 24576 samples.
  std::vector<int16_t> read(channels * 4096);
  // The frame count is only a hint for reserving memory; the loop reads until nothing more comes.
  pcm.samples.reserve(static_cast<size_t>(std::max<sf_count_t>(info.frames, 0)) * 2);
  for (;;) {
    const sf_count_t got = sf_readf_short(sf.get(), read.data(), 4096);
    if (got <= 0) break;
    for (sf_count_t i = 0; i < got; ++i) {
      // Steps by whole source frames: with three channels, frame 2 begins at sample 6, and its
      // third value is skipped.
      const int16_t* frame = read.data() + static_cast<size_t>(i) * channels;
      pcm.samples.push_back(frame[0]);
      pcm.samples.push_back(channels > 1 ? frame[1] : frame[0]);
    }
  }
  // A file that opens but holds no frames is an error too, so callers never get empty data.
  if (pcm.samples.empty()) throw IOError("Cannot decode sound: no audio frames");
  return pcm;
}

}  // namespace rt
