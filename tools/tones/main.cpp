// kel-tones: writes the synthesised sample sounds as WAV files, for the build to encode.
//   kel-tones --click click.wav --tune tune.wav
#include <sndfile.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "Tones.h"

namespace {

bool writeWav(const std::string& path, const kel::tones::Samples& samples) {
  SF_INFO info{};
  info.samplerate = kel::tones::RATE;
  info.channels = 2;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "kel-tones: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  const auto frames = static_cast<sf_count_t>(samples.frameCount());
  const bool ok = sf_writef_float(file, samples.frames.data(), frames) == frames;
  sf_close(file);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the synthesised sample sounds as WAV files"};
  std::string clickPath, tunePath;
  app.add_option("--click", clickPath, "where the click goes");
  app.add_option("--tune", tunePath, "where the looping tune goes");
  CLI11_PARSE(app, argc, argv);
  if (!clickPath.empty() && !writeWav(clickPath, kel::tones::click())) return 1;
  if (!tunePath.empty() && !writeWav(tunePath, kel::tones::tune())) return 1;
  return 0;
}
