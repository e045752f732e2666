// The launcher's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kelloader/center/BuildSettings.h"

namespace kelloader::app {

struct LauncherOptions {
  std::string packageDir;
  std::string storageDir;
  // The update server's address; the build setting when empty.
  std::string server;
  bool headless = false;
  // Scripted answers to the questions in order ("yes" or "no").
  std::vector<std::string> answers;
  std::string traceFile;
  // Where opened URLs are recorded, one a line, instead of starting a browser (none: the browser).
  std::string browserLog;
  std::string screenshotDir;
  // Headless: how long a form may stay unchanged before the run ends as still waiting.
  double idleTimeoutSeconds = 30;
  // Headless: the pointer actions to play once the main module runs (QaActions.h).
  std::string actionsFile;
  // Headless: how long the main module runs before the launcher exits.
  double runSeconds = 0.5;
  // Pose as an Android phone (the framework's phone paths: stage fitting, touch input).
  bool phone = false;
  int screenWidth = 720;
  int screenHeight = 1280;
  // Content files downloaded at once (1: one after another).
  int parallelDownloads = kelloader::center::PARALLEL_DOWNLOADS;
};

// Parses the command line; returns the exit code to end with when the options are bad or only
// help was asked for.
std::optional<int> parseLauncherOptions(int argc, char** argv, LauncherOptions& options);

}  // namespace kelloader::app
