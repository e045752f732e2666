// The launcher as a player meets it, side by side with what a user would otherwise run:
//   P1: a download pass of 1,000 files of 10 KB from a local nginx (the whole headless run, from
//       process start to exit), against one curl process fetching the same URLs one after another
//       into files, and against one curl process fetching them four at a time (goal: at most 1.1
//       times each); then the same over a link with a 20 ms round trip (a delaying relay on
//       127.0.0.1): at most 0.35 times the sequential curl and 1.1 times the parallel one;
//   P2: one file of 1 GB against curl (goal: at least 0.9 of its throughput), with the peak
//       resident memory of each (the kernel's high-water mark of the process, from /usr/bin/time;
//       goal: at most 64 MB);
//   P3: start to the main module's root on the stage with nothing to update, headless, against the
//       start of an empty program linked against libkel (goal: at most 25 ms more).
// Each figure is the best of several rounds (one round over the slow link).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "DelayRelay.h"
#include "launcher/LauncherProcess.h"
#include "rt/codec/Json.h"
#include "rt/core/Array.h"
#include "rt/core/PlainObject.h"
#include "support/NginxServer.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using launchertest::ChildProcess;

namespace {

constexpr int FILES = 1000;
constexpr size_t FILE_SIZE = 10 * 1024;
constexpr int ROUNDS = 5;

const fs::path BINARY_DIR = KEL_BENCH_BINARY_DIR;

std::vector<std::string> launcherArgs(const std::string& server, const fs::path& storage,
                                      const std::string& answers) {
  return {(BINARY_DIR / "bin" / "kel-launcher").string(),
          "--package",
          (BINARY_DIR / "package").string(),
          "--storage",
          storage.string(),
          "--server",
          server,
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
               const std::string& fromLine = "", const std::string& stderrFile = "/dev/null") {
  ChildProcess child(args, stderrFile);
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
double best(Prepare prepare, Run run, int rounds = ROUNDS) {
  double result = std::numeric_limits<double>::max();
  for (int i = 0; i < rounds; ++i) {
    prepare();
    result = std::min(result, run());
  }
  return result;
}

// A curl configuration that fetches the version list and then every file from `base` into its own
// file under `out`.
std::string curlConfig(const std::string& base, const fs::path& out) {
  std::string config = "silent\nfail\n";
  config += "url = \"" + base + "versionList.json?ran=0.5\"\noutput = \"" +
            (out / "versionList.json").string() + "\"\n";
  for (int i = 0; i < FILES; ++i) {
    const std::string src = "data/" + std::to_string(i / 100) + "/f" + std::to_string(i) + ".bin";
    config += "url = \"" + base + src + "\"\noutput = \"" + (out / src).string() + "\"\n";
  }
  return config;
}

// The peak resident memory in MB that /usr/bin/time -f %M wrote as the last line of `file`.
double peakMegabytes(const fs::path& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return std::stod(last) / 1024;
}

std::string sha256Of(const fs::path& file) {
  std::string command = "sha256sum '" + file.string() + "'";
  FILE* pipe = ::popen(command.c_str(), "r");
  char digest[65] = {};
  if (!pipe || std::fscanf(pipe, "%64s", digest) != 1) throw std::runtime_error("sha256sum failed");
  ::pclose(pipe);
  return digest;
}

struct Pass {
  double launcher, launcherPass, curl, curlParallel;
};

// P1 against the server at `base`: the launcher's whole run and its pass alone, curl one after
// another and curl four at a time. Every round writes into a folder of its own, and the folders
// are removed only at the end: creating files just after deleting as many makes the file system
// pass over the inodes it freed, which would charge each round for the one before it. The last
// pass's storage is kept as `storage`.
Pass downloadPass(const std::string& base, const fs::path& work, int rounds) {
  int round = 0;
  fs::path storage, config;
  auto freshStorage = [&] { storage = work / ("storage-" + std::to_string(round++)); };
  auto freshOut = [&] {
    const std::string n = std::to_string(round++);
    config = work / ("curl-" + n + ".cfg");
    std::ofstream(config) << curlConfig(base + "updateserver/android/", work / ("curl-out-" + n));
  };
  Pass p{};
  p.curl = best(
      freshOut,
      [&] {
        return timeRun({"/usr/bin/curl", "--create-dirs", "-K", config.string()});
      },
      rounds);
  p.curlParallel = best(
      freshOut,
      [&] {
        return timeRun({"/usr/bin/curl", "--create-dirs", "--parallel", "--parallel-max", "4", "-K",
                        config.string()});
      },
      rounds);
  p.launcher = best(
      freshStorage, [&] { return timeRun(launcherArgs(base, storage, "yes")); }, rounds);
  // The pass alone: from the press on the download question to the main module's start.
  p.launcherPass = best(
      freshStorage,
      [&] { return timeRun(launcherArgs(base, storage, "yes"), "MAIN running", "ANSWER yes"); },
      rounds);
  fs::remove_all(work / "storage");
  fs::rename(storage, work / "storage");
  for (int i = 0; i < round; ++i) {
    fs::remove_all(work / ("storage-" + std::to_string(i)));
    fs::remove_all(work / ("curl-out-" + std::to_string(i)));
    fs::remove(work / ("curl-" + std::to_string(i) + ".cfg"));
  }
  return p;
}

void printPass(const char* link, const Pass& p, const char* goals) {
  std::printf(
      "P1 download pass, %d files of 10 KB, %s: launcher %.1f ms (the pass alone %.1f ms), curl "
      "one after another %.1f ms, curl --parallel --parallel-max 4 %.1f ms; ratios %.2fx and "
      "%.2fx (pass alone %.2fx and %.2fx; %s)\n",
      FILES, link, p.launcher, p.launcherPass, p.curl, p.curlParallel, p.launcher / p.curl,
      p.launcher / p.curlParallel, p.launcherPass / p.curl, p.launcherPass / p.curlParallel, goals);
  std::fflush(stdout);
}

// P2: one file of 1 GB (sparse on the server) through the launcher and through curl.
void gigabyte(const fs::path& work) {
  testsupport::NginxServer nginx;
  const fs::path content = work / "big-content", server = nginx.root() / "updateserver" / "android";
  const uint64_t size = uint64_t(1) << 30;
  fs::create_directories(content / "data");
  std::ofstream(content / "data" / "huge.bin") << "h";
  if (launchertest::runToEnd({(BINARY_DIR / "tools" / "publish" / "kel-publish").string(),
                              "--content", content.string(), "--out", server.string(), "--version",
                              "2"}) != 0)
    throw std::runtime_error("kel-publish failed");
  fs::resize_file(server / "data" / "huge.bin", size);
  const fs::path listFile = server / "versionList.json";
  std::ifstream in(listFile);
  auto list =
      rt::decodeJson(std::string(std::istreambuf_iterator<char>(in), {})).as<rt::PlainObject>();
  for (const rt::Value& v : *list->get("files").as<rt::Array>()) {
    auto entry = v.as<rt::PlainObject>();
    if (entry->get("src").toString() != "data/huge.bin") continue;
    entry->set("size", static_cast<double>(size));
    entry->set("sha256", sha256Of(server / "data" / "huge.bin"));
  }
  std::ofstream(listFile, std::ios::trunc) << rt::encodeJson(rt::Value(list));

  const fs::path storage = work / "big-storage", out = work / "huge.bin";
  const std::string timeLog = (work / "time.log").string();
  const std::vector<std::string> time = {"/usr/bin/time", "-f", "%M"};
  double curlPeak = 0, launcherPeak = 0;
  auto withTime = [&](std::vector<std::string> args) {
    args.insert(args.begin(), time.begin(), time.end());
    return args;
  };
  const std::string url = nginx.url("/updateserver/android/data/huge.bin");
  const double curlMs =
      best([&] { fs::remove(out); },
           [&] {
             const double ms = timeRun(
                 withTime({"/usr/bin/curl", "-s", "-f", "-o", out.string(), url}), "", "", timeLog);
             curlPeak = peakMegabytes(timeLog);
             fs::remove(timeLog);
             return ms;
           },
           2);
  // curl and then a sync of its file, as the launcher makes its file durable before keeping it.
  const double curlSyncMs =
      best([&] { fs::remove(out); },
           [&] {
             return timeRun({"/bin/sh", "-c",
                             "/usr/bin/curl -s -f -o '" + out.string() + "' '" + url +
                                 "' && sync '" + out.string() + "'"});
           },
           2);
  fs::remove(out);
  const double launcherMs =
      best([&] { fs::remove_all(storage); },
           [&] {
             const double ms = timeRun(withTime(launcherArgs(nginx.url("/"), storage, "yes")),
                                       "MAIN running", "ANSWER yes", timeLog);
             launcherPeak = peakMegabytes(timeLog);
             fs::remove(timeLog);
             return ms;
           },
           2);
  fs::remove_all(storage);
  const double gb = static_cast<double>(size) / (1 << 30);
  std::printf(
      "P2 one file of 1 GB: launcher (the pass, checking its SHA-256 and syncing it) %.0f ms = "
      "%.2f GB/s, curl %.0f ms = %.2f GB/s, curl then sync %.0f ms; throughput ratio %.2fx (%.2fx "
      "against curl then sync; goal 0.90x); peak resident memory launcher %.1f MB, curl %.1f MB "
      "(goal 64 MB)\n",
      launcherMs, gb / launcherMs * 1000, curlMs, gb / curlMs * 1000, curlSyncMs,
      curlMs / launcherMs, curlSyncMs / launcherMs, launcherPeak, curlPeak);
  std::fflush(stdout);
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

  printPass("loopback", downloadPass(nginx.url("/"), work.path(), ROUNDS), "goals 1.10x and 1.10x");
  {
    DelayRelay relay(nginx.port(), 10);
    printPass(
        "20 ms round trip",
        downloadPass("http://127.0.0.1:" + std::to_string(relay.port()) + "/", work.path(), 1),
        "goals 0.35x and 1.10x");
  }

  // Storage now holds version 2: nothing to update.
  const fs::path storage = work / "storage";
  const double emptyMs = best([] {}, [] { return timeRun({KEL_EMPTY_PROGRAM}); });
  const double startMs = best(
      [] {}, [&] { return timeRun(launcherArgs(nginx.url("/"), storage, "no"), "MAIN running"); });
  std::printf(
      "P3 start to the main module, nothing to update: launcher %.1f ms, empty program on libkel "
      "%.1f ms, %.1f ms beyond, ratio %.2fx (goal 25 ms beyond)\n",
      startMs, emptyMs, startMs - emptyMs, startMs / emptyMs);
  std::fflush(stdout);

  gigabyte(work.path());
  return 0;
}
