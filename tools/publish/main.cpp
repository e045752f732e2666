// kel-publish: writes the next update-server folder from a content folder.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "publish/Publisher.h"

namespace {

// A one-line progress bar on a terminal; nothing when standard error is not one.
void showProgress(size_t done, size_t total, const std::string& src) {
  if (!::isatty(STDERR_FILENO)) return;
  const int width = 30;
  int filled = total ? static_cast<int>(width * done / total) : width;
  std::fprintf(stderr, "\r[%-*s] %zu/%zu %-40.40s", width, std::string(filled, '#').c_str(), done,
               total, src.c_str());
  if (done == total) std::fputc('\n', stderr);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{
      "Writes the next update-server folder (version list and content files) from a content "
      "folder."};
  tools::publish::PublishOptions o;
  std::string previous, minVer;
  std::vector<std::string> channelUrls;
  app.add_option("--content", o.content, "the content folder")->required();
  app.add_option("--out", o.output, "the server folder to write (replaced when the run succeeds)")
      ->required();
  app.add_option("--previous", previous,
                 "the previous server folder, whose versions unchanged files keep");
  app.add_option("--version", o.version, "the content version of this publication")->required();
  app.add_option("--min-ver", minVer, "the lowest build version allowed");
  app.add_option("--min-ver-des", o.minVerDes, "the text of the forced-update question");
  app.add_option("--min-ver-url", o.minVerUrl, "the default download page");
  app.add_option("--channel-url", channelUrls, "CHANNEL=URL: a channel's own download page");
  std::string textKey;
  app.add_option("--text-key", textKey,
                 "the key string of encrypted text resources (over publish.json's \"textKey\")");
  CLI11_PARSE(app, argc, argv);
  if (!previous.empty()) o.previous = previous;
  if (!textKey.empty()) o.textKey = textKey;
  if (!minVer.empty()) o.minVer = std::stod(minVer);
  for (const std::string& pair : channelUrls) {
    size_t eq = pair.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::fprintf(stderr, "kel-publish: --channel-url wants CHANNEL=URL, got \"%s\"\n",
                   pair.c_str());
      return 2;
    }
    o.channelUrls[pair.substr(0, eq)] = pair.substr(eq + 1);
  }
  o.progress = showProgress;
  try {
    auto result = tools::publish::publish(o);
    std::printf("published version %s: %zu files (%zu changed), %llu bytes\n",
                CLI::detail::to_string(o.version).c_str(), result.files, result.changed,
                static_cast<unsigned long long>(result.bytes));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kel-publish: %s\n", e.what());
    return 2;
  }
  return 0;
}
