// Downloads from a local nginx, side by side with the curl command-line tool: one 256 MB file
// (throughput), and 1,000 files of 10 KB fetched one after another (total time; curl gets the
// whole list in one process, so it reuses its connection as our loader does).
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/core/ByteArray.h"
#include "rt/loop/Runtime.h"
#include "rt/net/URLLoader.h"
#include "rt/net/URLRequest.h"
#include "support/NginxServer.h"
#include "support/SideBySide.h"

// Generates files under a local nginx and times fetching them inside this process against a
// spawned curl. main writes the files and curl's list before any timing, then hands bench::compare
// a pair of closures for each workload. loadInTurn drives the runtime until the last completion
// and runCurl blocks until its child exits, so a call of either spans the whole transfer. Both
// throw on failure instead of returning as if the download were done.
extern char** environ;

namespace {

constexpr size_t BIG_SIZE = size_t(256) << 20;
constexpr int SMALL_COUNT = 1000;
constexpr size_t SMALL_SIZE = 10 * 1024;

// Takes the arguments by value because argv needs writable pointers; they point into args, which
// must stay unchanged until the spawn.
void runCurl(std::vector<std::string> args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>("curl"));
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (::posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("no curl");
  int status = 0;
  ::waitpid(pid, &status, 0);
  // The exit code means something only after a normal exit, so that is tested first; with -f an
  // HTTP error status also makes curl fail.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("curl failed");
}

// Loads the URLs one after another, each started from the previous one's completion.
void loadInTurn(rt::Runtime& runtime, const std::vector<std::string>& urls, size_t expectedBytes) {
  auto loader = rt::make<rt::URLLoader>();
  loader->setDataFormat(rt::URLLoader::DataFormat::Binary);
  size_t next = 0, bytes = 0;
  bool failed = false;
  // next counts finished loads and is also the index of the URL to start: with 1000 URLs, the
  // 1000th completion makes it 1000 and starts nothing, which ends the wait below.
  loader->addEventListener(rt::Event::COMPLETE, [&](rt::Event&) {
    bytes += loader->bytesLoaded();
    if (++next < urls.size()) loader->load(rt::make<rt::URLRequest>(urls[next]));
  });
  loader->addEventListener("ioError", [&](rt::Event&) { failed = true; });
  // Starts the chain, so urls must not be empty.
  loader->load(rt::make<rt::URLRequest>(urls[0]));
  // Fails on a timeout, an ioError or a byte total that is off, such as anything but 10240000 for
  // the small files.
  if (!runtime.runUntil([&] { return next == urls.size() || failed; }, 300000) || failed ||
      bytes != expectedBytes)
    throw std::runtime_error("our download failed");
}

}  // namespace

int main() {
  testsupport::NginxServer nginx;
  {
    // The enclosing block closes the stream, so the file is flushed to disk before it is served.
    std::ofstream big(nginx.root() / "big.bin", std::ios::binary);
    std::string block(1 << 20, 'k');
    for (size_t i = 0; i < BIG_SIZE / block.size(); ++i) big << block;
  }
  std::vector<std::string> smallUrls;
  std::string curlList;
  for (int i = 0; i < SMALL_COUNT; ++i) {
    std::string name = "small/" + std::to_string(i) + ".bin";
    nginx.put(name, std::string(SMALL_SIZE, static_cast<char>('a' + i % 26)));
    smallUrls.push_back(nginx.url("/" + name));
    // Each url entry is paired with its own output entry, so every body is discarded.
    curlList += "url = \"" + smallUrls.back() + "\"\noutput = \"/dev/null\"\n";
  }
  const std::string listPath = (nginx.root().parent_path() / "curl-list.txt").string();
  std::ofstream(listPath) << curlList;

  rt::Runtime runtime(rt::Runtime::Clock::Real);
  const std::string bigUrl = nginx.url("/big.bin");
  bench::Comparison big = bench::compare(
      "256 MB file", [&] { loadInTurn(runtime, {bigUrl}, BIG_SIZE); }, "curl -o /dev/null",
      [&] {
        runCurl({"-sf", "-o", "/dev/null", bigUrl});
      },
      5, "ours/curl <= 1.11, i.e. throughput >= 0.9x");
  // Throughput is the inverse of time, so the ratio below divides curl's time by ours: 110 ms
  // against 100 ms gives 0.91x, within the goal.
  const double mb = double(BIG_SIZE) / (1 << 20);
  std::printf(
      "256 MB file throughput: ours %.0f MB/s, curl %.0f MB/s, ratio %.2fx (goal >= 0.9x)\n",
      mb / (big.oursMs / 1000), mb / (big.baselineMs / 1000), big.baselineMs / big.oursMs);

  bench::compare(
      "1000 files of 10 KB in turn",
      [&] { loadInTurn(runtime, smallUrls, SMALL_COUNT * SMALL_SIZE); }, "one curl process",
      [&] {
        runCurl({"-sf", "-K", listPath});
      },
      5, "<= 1.1x");
  return 0;
}
