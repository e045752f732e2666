// The launcher: puts the entry object on a stage, in a window when a display exists (or headless
// with the QA session), with the simulated device extensions of this platform, and runs the loop.
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>

#include "rt/core/Sanitizers.h"
#if RT_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include "LauncherOptions.h"
#include "QaSession.h"
#include "ane/meizusdk/MeizuSdk.h"
#include "kelloader/KELLoaderStarter.h"
#include "kelloader/KELLoader_meizu.h"
#include "rt/app/SystemInfo.h"
#include "rt/app/UrlOpener.h"
#include "rt/core/CycleCollector.h"
#include "rt/core/Trace.h"
#include "rt/display/Stage.h"
#include "rt/ext/ChannelSdkSimulator.h"
#include "rt/ext/DeviceExtensions.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "rt/screen/HeadlessScreen.h"
#include "rt/screen/WindowScreen.h"

int main(int argc, char** argv) {
  // A file-size limit makes a write fail (a download ends in the update-failed question) instead
  // of killing the process.
  std::signal(SIGXFSZ, SIG_IGN);
  kelloader::app::LauncherOptions options;
  if (auto code = kelloader::app::parseLauncherOptions(argc, argv, options)) return *code;

  std::ofstream traceFile;
  if (!options.traceFile.empty()) {
    traceFile.open(options.traceFile, std::ios::app);
    if (!traceFile) {
      std::fprintf(stderr, "kel-launcher: cannot write the trace log %s\n",
                   options.traceFile.c_str());
      return 2;
    }
    rt::setTraceSink([&traceFile](std::string_view line) {
      traceFile << line << '\n' << std::flush;
    });
  }
  std::ofstream browserLog;
  if (!options.browserLog.empty()) {
    browserLog.open(options.browserLog, std::ios::app);
    if (!browserLog) {
      std::fprintf(stderr, "kel-launcher: cannot write the browser log %s\n",
                   options.browserLog.c_str());
      return 2;
    }
    rt::UrlOpener::setHandler([&browserLog](const std::string& url, const std::string&) {
      browserLog << url << '\n' << std::flush;
    });
  }
  rt::File::setApplicationDirectoryPath(options.packageDir);
  rt::File::setStorageDirectoryPath(options.storageDir);
  if (!options.server.empty()) {
    kelloader::KELLoader_meizu::serverAddress =
        options.server.back() == '/' ? options.server : options.server + "/";
  }
  rt::SystemInfo::setScreenResolution(options.screenWidth, options.screenHeight);
  kelloader::KELLoaderStarter::parallelDownloads = options.parallelDownloads;
  if (options.phone) rt::SystemInfo::setOs("Linux (Android phone)");

  rt::Runtime runtime(rt::Runtime::Clock::Real);
  rt::ChannelSdkSimulator::install(ane::meizusdk::MeizuSdk::EXTENSION_ID);
  rt::DeviceInfo::ofThisMachine().install();
  rt::DeviceIdentifier::install(options.storageDir);

  auto stage = rt::make<rt::Stage>(720, 1280);
  stage->setViewportSize(options.screenWidth, options.screenHeight);
  std::unique_ptr<rt::WindowScreen> window;
  std::unique_ptr<rt::HeadlessScreen> headless;
  std::unique_ptr<kelloader::app::QaSession> qa;
  if (!options.headless && rt::WindowScreen::displayAvailable()) {
    window = std::make_unique<rt::WindowScreen>(*stage, "kel");
    window->attach(runtime);
  } else {
    std::vector<kelloader::app::QaAction> actions;
    if (!options.actionsFile.empty()) {
      try {
        actions = kelloader::app::QaActions::readFile(options.actionsFile);
      } catch (const kelloader::app::QaScriptError& e) {
        std::fprintf(stderr, "kel-launcher: %s\n", e.what());
        return 2;
      }
    }
    headless = std::make_unique<rt::HeadlessScreen>(*stage, 0x000000);
    qa = std::make_unique<kelloader::app::QaSession>(
        runtime, *stage, headless.get(), options.answers, options.screenshotDir,
        options.idleTimeoutSeconds, options.runSeconds, std::move(actions));
  }
  stage->addChild(rt::make<kelloader::KELLoader_meizu>());
  runtime.run();
  int code = qa ? static_cast<int>(qa->outcome()) : 0;
  if (qa) {
    qa->finishShots();
    static const char* names[] = {"main-running", "exited-by-question", "still-waiting"};
    std::printf("END %s\n", names[code == 0 ? 0 : code == 10 ? 1 : 2]);
  }
  std::fflush(stdout);
#if RT_ADDRESS_SANITIZER
  // The fast exit below skips the leak checker's run at exit, so a sanitizer build runs it here,
  // after freeing what the run left in cycles of containers.
  rt::CycleCollector::collect();
  __lsan_do_leak_check();
#endif
  // Leave without tearing the program down: the main module and its objects live until exit.
  std::_Exit(code);
}
