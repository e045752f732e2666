// mp3 decoding with libmpg123, reading from memory through its replaceable reader so that the
// stream is seekable (the length is known up front and the output vector is sized once).
#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "rt/audio/AudioDecoder.h"
#include "rt/core/Error.h"

namespace rt {

namespace {

// A view of the caller's bytes, not a copy. The position stays between 0 and the size, which the
// subtraction in readStream() relies on.
struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

mpg123_ssize_t readStream(void* handle, void* out, size_t count) {
  auto* s = static_cast<MemoryStream*>(handle);
  // Gives fewer bytes near the end and 0 at it, which tells the library that the stream is over.
  const size_t n = std::min(count, s->bytes.size() - s->position);
  if (n > 0) std::memcpy(out, s->bytes.data() + s->position, n);
  s->position += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t seekStream(void* handle, off_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(handle);
  const off_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<off_t>(s->position)
                                          : static_cast<off_t>(s->bytes.size());
  const off_t target = base + offset;
  // A target outside the data fails and leaves the position alone; the end itself is allowed. In
  // 1000 bytes, -128 from the end gives 872.
  if (target < 0 || target > static_cast<off_t>(s->bytes.size())) return -1;
  s->position = static_cast<size_t>(target);
  return target;
}

// Also runs when fail() throws halfway through decoding, so no path leaks the handle.
struct HandleDeleter {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

[[noreturn]] void fail(const char* what) {
  throw IOError(std::string("Cannot decode mp3 sound: ") + what);
}

}  // namespace

PcmData decodeMp3(std::span<const uint8_t> bytes) {
  int err = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleDeleter> h(mpg123_new(nullptr, &err));
  if (!h) fail(mpg123_plain_strerror(err));
  // Stereo 16-bit output at the stream's own rate; quiet about damaged frames it skips.
  mpg123_param(h.get(), MPG123_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET | MPG123_GAPLESS, 0);
  // Drops every output format, then allows just 16-bit stereo at each rate, so the samples always
  // have the layout PcmData expects.
  mpg123_format_none(h.get());
  const long* rates = nullptr;
  size_t count = 0;
  mpg123_rates(&rates, &count);
  for (size_t i = 0; i < count; ++i)
    mpg123_format(h.get(), rates[i], MPG123_STEREO, MPG123_ENC_SIGNED_16);

  MemoryStream stream{bytes};
  if (mpg123_replace_reader_handle(h.get(), readStream, seekStream, nullptr) != MPG123_OK ||
      mpg123_open_handle(h.get(), &stream) != MPG123_OK)
    fail(mpg123_strerror(h.get()));
  long rate = 0;
  int channels = 0, encoding = 0;
  // Getting the format makes the library look for the first frame, so bytes that are not mp3 are
  // turned away here.
  if (mpg123_getformat(h.get(), &rate, &channels, &encoding) != MPG123_OK)
    fail("no mpeg audio frames");

  PcmData pcm;
  pcm.rate = static_cast<int>(rate);
  // The length only sizes the vector in advance; when it is unknown or too small, the loop below
  // makes room.
  const off_t expected = mpg123_length(h.get());
  if (expected > 0) pcm.samples.resize(static_cast<size_t>(expected) * 2);
  size_t filled = 0;
  for (;;) {
    // With fewer than 9216 free samples left, the vector grows to 147456 beyond the filled part.
    if (pcm.samples.size() - filled < 4608 * 2) pcm.samples.resize(filled + 4608 * 2 * 16);
    size_t done = 0;
    err = mpg123_read(h.get(), pcm.samples.data() + filled,
                      (pcm.samples.size() - filled) * sizeof(int16_t), &done);
    // The count comes in bytes and is added before the result is checked, because the final call
    // may deliver samples too. A new format notice is not an error, so reading goes on.
    filled += done / sizeof(int16_t);
    if (err == MPG123_DONE) break;
    if (err == MPG123_NEW_FORMAT) continue;
    if (err != MPG123_OK) fail(mpg123_strerror(h.get()));
  }
  if (filled == 0) fail("no mpeg audio frames");
  // Cuts the unused tail, which frames() would otherwise count as sound.
  pcm.samples.resize(filled);
  return pcm;
}

}  // namespace rt
