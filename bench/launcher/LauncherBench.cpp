// The launcher as a player meets it, side by side with what a user would otherwise run:
//   P1: a download pass of 1,000 files of 10 KB from a local nginx (the whole headless run, from
//       process start to exit), against one curl process fetching the same URLs one after another
//       into files (goal: at most 1.1 times its time);
//   P3: start to the main module's root on the stage with nothing to update, headless, against the
//       start of an empty program linked against libkel (goal: at most 50 ms more).
// Each figure is the best of several rounds.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "launcher/LauncherProcess.h"
#include "support/NginxServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using launchertest::ChildProcess;

namespace {

constexpr int FILES = 1000;
constexpr size_t FILE_SIZE = 10 * 1024;
constexpr int ROUNDS = 5;

const fs::path BINARY_DIR = KEL_BENCH_BINARY_DIR;

std::vector<std::string> launcherArgs(const testsupport::NginxServer& nginx,
                                      const fs::path& storage, const std::string& answers) {
  return {(BINARY_DIR / "bin" / "kel-launcher").string(),
          "--package",
          (BINARY_DIR / "package").string(),
          "--storage",
          storage.string(),
          "--server",
          nginx.url("/"),
          "--headless",
          "--answer",
          answers,
          "--idle-timeout",
          "30",
          "--run",
          "0"};
}

// Milliseconds from the start of `args` until it ends or, with `untilLine`, prints that line;
// `fromLine` moves the start to the moment that line is printed.
double timeRun(const std::vector<std::string>& args, const std::string& untilLine = "",
               const std::string& fromLine = "") {
  ChildProcess child(args);
  double from = 0, at = -1;
  launchertest::RunResult r = child.wait([&](const std::string& line) {
    if (line == fromLine) from = child.elapsedMs();
    if (at < 0 && line == untilLine) at = child.elapsedMs();
  });
  if (r.exitCode != 0)
    throw std::runtime_error(args[0] + " failed with " + std::to_string(r.exitCode));
  return (untilLine.empty() ? child.elapsedMs() : at) - from;
}

template <typename Prepare, typename Run>
double best(Prepare prepare, Run run) {
  double result = std::numeric_limits<double>::max();
  for (int i = 0; i < ROUNDS; ++i) {
    prepare();
    result = std::min(result, run());
  }
  return result;
}

}  // namespace

int main() {
  testsupport::NginxServer nginx;
  testsupport::TempDir work;
  const fs::path content = work / "content", server = nginx.root() / "updateserver" / "android";
  std::string filler(FILE_SIZE, 'k');
  for (int i = 0; i < FILES; ++i) {
    fs::create_directories(content / "data" / std::to_string(i / 100));
    std::ofstream(content / "data" / std::to_string(i / 100) / ("f" + std::to_string(i) + ".bin"),
                  std::ios::binary)
        << filler;
  }
  if (launchertest::runToEnd({(BINARY_DIR / "tools" / "publish" / "kel-publish").string(),
                              "--content", content.string(), "--out", server.string(), "--version",
                              "2"}) != 0)
    throw std::runtime_error("kel-publish failed");

  // The same requests for curl: the version list, then every file into its own file.
  std::string curlConfig = "silent\nfail\n";
  curlConfig += "url = \"" + nginx.url("/updateserver/android/versionList.json?ran=0.5") +
                "\"\noutput = \"" + (work / "curl-out" / "versionList.json").string() + "\"\n";
  for (int i = 0; i < FILES; ++i) {
    const std::string src = "data/" + std::to_string(i / 100) + "/f" + std::to_string(i) + ".bin";
    curlConfig += "url = \"" + nginx.url("/updateserver/android/" + src) + "\"\noutput = \"" +
                  (work / "curl-out" / src).string() + "\"\n";
  }
  std::ofstream(work / "curl.cfg") << curlConfig;
  const fs::path storage = work / "storage";

  const double curlMs =
      best([&] { fs::remove_all(work / "curl-out"); },
           [&] {
             return timeRun({"/usr/bin/curl", "--create-dirs", "-K", (work / "curl.cfg").string()});
           });
  const double passMs = best([&] { fs::remove_all(storage); },
                             [&] { return timeRun(launcherArgs(nginx, storage, "yes")); });
  // The pass alone: from the press on the download question to the main module's start.
  const double filesMs = best(
      [&] { fs::remove_all(storage); },
      [&] { return timeRun(launcherArgs(nginx, storage, "yes"), "MAIN running", "ANSWER yes"); });
  std::printf(
      "P1 download pass, %d files of 10 KB: launcher %.1f ms (the pass alone %.1f ms), curl %.1f "
      "ms, "
      "ratio %.2fx (pass alone %.2fx; goal 1.10x)\n",
      FILES, passMs, filesMs, curlMs, passMs / curlMs, filesMs / curlMs);

  // Storage now holds version 2: nothing to update.
  const double emptyMs = best([] {}, [] { return timeRun({KEL_EMPTY_PROGRAM}); });
  const double startMs =
      best([] {}, [&] { return timeRun(launcherArgs(nginx, storage, "no"), "MAIN running"); });
  std::printf(
      "P3 start to the main module, nothing to update: launcher %.1f ms, empty program on libkel "
      "%.1f ms, "
      "%.1f ms beyond, ratio %.2fx (goal 50 ms beyond)\n",
      startMs, emptyMs, startMs - emptyMs, startMs / emptyMs);
  return 0;
}
