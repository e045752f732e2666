// The launcher's update flow run inside the test: the entry object on a stage of this process, on
// the runtime's virtual clock, against the nginx and the folders of LauncherFixture. Every form the
// loader screen shows is recorded, and its questions are answered from a script by pressing the
// buttons through the stage's input, a moment after they appear.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ane/meizusdk/MeizuSdk.h"
#include "kelane/BaseKelAne.h"
#include "kelloader/KELLoaderStarter.h"
#include "kelloader/KELLoader_meizu.h"
#include "launcher/LauncherFixture.h"
#include "rt/core/Trace.h"
#include "rt/display/InputRouter.h"
#include "rt/display/Stage.h"
#include "rt/ext/ChannelSdkSimulator.h"
#include "rt/ext/DeviceExtensions.h"
#include "rt/ext/ExtensionProvider.h"
#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "support/SampleGameState.h"
#include "vfw/utils/core/Singleton.h"

namespace launchertest {

class FlowFixture : public LauncherFixture {
 protected:
  FlowFixture() {
    rt::File::setApplicationDirectoryPath(packageDir());
    rt::File::setStorageDirectoryPath(storageDir());
    kelloader::KELLoader_meizu::serverAddress = nginx.url("/");
    rt::ChannelSdkSimulator::install(ane::meizusdk::MeizuSdk::EXTENSION_ID);
    rt::DeviceInfo::ofThisMachine().install();
    rt::DeviceIdentifier::install(storageDir());
    kelloader::ui::KELLoaderUI::formObserver =
        rt::Fn([this](const std::string& title, const std::string& content, bool shown) {
          forms.push_back({title, content, shown});
          if (shown && !answers.empty())
            runtime.schedule(50, [this, answer = answers.front()] { press(answer); });
          if (shown && !answers.empty()) answers.pop_front();
        });
  }
  ~FlowFixture() override {
    kelloader::ui::KELLoaderUI::formObserver = nullptr;
    stopFlow();
    kelloader::KELLoaderStarter::parallelDownloads = kelloader::center::PARALLEL_DOWNLOADS;
    rt::ExtensionRegistry::uninstall(ane::meizusdk::MeizuSdk::EXTENSION_ID);
    rt::ExtensionRegistry::uninstall(rt::DeviceInfo::EXTENSION_ID);
    rt::ExtensionRegistry::uninstall(rt::DeviceIdentifier::EXTENSION_ID);
  }

  // Ends the flow and forgets it, so that `start` runs a new one.
  void stopFlow() {
    // The flow's objects go before the modules whose classes they are made of.
    rt::Ref<rt::Loader> artwork, main;
    if (auto starter = starterNow()) {
      if (starter->ui) starter->ui->dispose();
      artwork = starter->uiLoader;
      main = starter->mainLoader;
    }
    if (main && main->content() && main->content()->parent())
      main->content()->parent()->removeChild(*main->content());
    if (entry && entry->parent()) stage->removeChild(*entry);
    entry = nullptr;
    testsupport::forgetSampleGame(runtime);
    kelane::BaseKelAne::ane = nullptr;
    if (main) main->unloadAndStop();
    if (artwork) artwork->unloadAndStop();
  }

  // Puts the entry object on the stage, which starts the flow; `script` answers the questions.
  void start(std::vector<std::string> script = {}) {
    answers.assign(script.begin(), script.end());
    entry = rt::make<kelloader::KELLoader_meizu>();
    stage->addChild(entry);
  }

  // Runs the loop until `done`: posted tasks and I/O as they arrive (waiting for them in real time,
  // within a bound), and the virtual clock a millisecond at a time, so that presses, frames and
  // tweens fall due while no request's timeout passes faster than the real transfer.
  bool runUntil(const std::function<bool()>& done, int64_t realLimitMs = 60000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realLimitMs);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      runtime.runOnce(1);
      if (!done()) runtime.advance(1);
    }
    return true;
  }
  // Runs until the main module's root is on the stage, or the flow asked to exit.
  bool runToEnd() {
    return runUntil([this] { return mainRunning() || runtime.quitting(); });
  }
  bool mainRunning() const {
    auto starter = starterNow();
    return starter && starter->mainLoader && !starter->loaderMain;
  }
  // The forms whose buttons were shown, in order.
  std::vector<Form> questions() const {
    std::vector<Form> out;
    for (const Form& f : forms)
      if (f.buttons) out.push_back(f);
    return out;
  }
  bool showed(const std::string& content) const {
    for (const Form& f : forms)
      if (f.content == content) return true;
    return false;
  }

  static rt::Ref<kelloader::KELLoaderStarter> starterNow() {
    return vfw::utils::core::Singleton::hasIns<kelloader::KELLoaderStarter>()
               ? kelloader::KELLoaderStarter::getIns()
               : nullptr;
  }

  rt::TraceCapture traceLines;
  rt::Runtime runtime;
  rt::Ref<rt::Stage> stage = rt::make<rt::Stage>(720, 1280);
  rt::Ref<kelloader::KELLoader_meizu> entry;
  std::vector<Form> forms;
  std::deque<std::string> answers;

 private:
  void press(const std::string& answer) {
    auto starter = starterNow();
    if (!starter || !starter->ui) return;
    rt::DisplayObject* button =
        answer == "yes" ? starter->ui->btn_yes.get() : starter->ui->btn_no.get();
    const rt::Rectangle r = button->getBounds(stage.get());
    const double x = r.x + r.width / 2, y = r.y + r.height / 2;
    stage->input().pointerMove(x, y);
    stage->input().pointerDown(x, y);
    stage->input().pointerUp(x, y);
    stage->input().pointerMove(0, 0);
  }
};

}  // namespace launchertest
