/*
 * Reads the command line into LauncherOptions with CLI11. The folder defaults are set first and
 * parsing then overwrites what the user names. The result tells the caller whether to go on (no
 * value) or to end with the given exit code.
 */
#include "LauncherOptions.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace kelloader::app {

namespace {
// A variable that is set but empty counts as unset. With only HOME=/home/u the result is
// /home/u/.local/share/kel/storage; with neither variable it is a folder relative to the working
// directory.
std::string defaultStorage() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
    return std::string(data) + "/kel/storage";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/kel/storage";
  return "kel-storage";
}
}  // namespace

std::optional<int> parseLauncherOptions(int argc, char** argv, LauncherOptions& o) {
  CLI::App app{
      "Starts the game: checks the update server, downloads newer content and runs the main "
      "module."};
  // Must precede the parse, or these defaults would overwrite the user's choice.
  o.packageDir = KEL_DEFAULT_PACKAGE_DIR;
  o.storageDir = defaultStorage();
  app.add_option("--package", o.packageDir, "the package folder (read-only application files)");
  app.add_option("--storage", o.storageDir, "the storage folder (downloaded content and state)");
  app.add_option("--server", o.server, "the update server's address, e.g. http://127.0.0.1:8780/");
  app.add_flag("--headless", o.headless, "no window even when a display exists");
  // The comma splits one argument into several entries, "yes,no" into two, and each entry is
  // checked by itself.
  app.add_option("--answer", o.answers, "answers to the questions in order, e.g. yes,no")
      ->delimiter(',')
      ->check(CLI::IsMember({"yes", "no"}));
  app.add_option("--trace", o.traceFile, "write the trace log to this file");
  app.add_option("--browser-log", o.browserLog,
                 "record the URLs the launcher opens in this file instead of a browser");
  app.add_option("--screenshots", o.screenshotDir,
                 "headless: write a screenshot of each state here");
  app.add_option("--idle-timeout", o.idleTimeoutSeconds,
                 "headless: seconds a form may wait before the run ends");
  app.add_option("--run", o.runSeconds,
                 "headless: seconds the main module runs before the launcher exits");
  // A path that does not exist fails here as a bad option, before the launcher starts.
  app.add_option("--actions", o.actionsFile,
                 "headless: pointer actions to play once the main module runs, with a screenshot "
                 "after each")
      ->check(CLI::ExistingFile);
  app.add_flag("--phone", o.phone, "pose as an Android phone");
  // Both ends of the range are allowed; a value outside it ends the parse with an error.
  app.add_option("--screen-width", o.screenWidth, "the screen's width in pixels")
      ->check(CLI::Range(64, 8192));
  app.add_option("--screen-height", o.screenHeight, "the screen's height in pixels")
      ->check(CLI::Range(64, 8192));
  app.add_option("--parallel-downloads", o.parallelDownloads,
                 "content files downloaded at once (1: one after another)")
      ->check(CLI::Range(1, 32));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports a help request as a ParseError too. exit() prints the help or the error and
    // returns 0 for help, which is kept; other codes become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  return std::nullopt;
}

}  // namespace kelloader::app
