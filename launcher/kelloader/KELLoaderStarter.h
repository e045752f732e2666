// The launcher's one-pass flow: load the loader screen's artwork, read the installed versions and
// the record of downloaded files, fetch the server's version list, send the player to a download
// page when the build is too old, offer and download the newer content files into storage, record
// them, write the new version and start the main module in place of the screen.
//
// Every step is an event handler. Up to `parallelDownloads` content files download at once, while
// the files are kept, recorded and reported in list order: the screen shows the file at `fixFlag`,
// a file that arrives early waits for its turn (showing then its last progress), and a failure
// stops the files after it while those before it finish, so a pass shows the same forms, writes
// the same records and ends in the same question as one that fetches one file after another.
// The content files of a pass are written through one write batch, which makes them durable and
// gives them their names together right before each write of the record file and at the end of
// the pass, before the record and then the version file; a kill or a power loss at any moment
// leaves every file old or whole, and a state file never counts a file that is not on the disk.
//
// The artwork, the background picture and the main module load through the runtime's Loader (the
// picture as a picture only), the version list, the content files and the main module's bytes
// through URLLoader. The flow's handlers hold it weakly, so its loaders and screen never keep it
// alive.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "kelloader/center/BuildSettings.h"
#include "kelloader/ui/KELLoaderUI.h"
#include "rt/core/Array.h"
#include "rt/core/ByteArray.h"
#include "rt/core/PlainObject.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/io/WriteBatch.h"
#include "rt/loader/Loader.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/URLLoader.h"

namespace rt {
class Error;
class ProgressEvent;
class IOErrorEvent;
}  // namespace rt

namespace kelloader {

class KELLoaderStarter : public rt::EventDispatcher {
 public:
  static rt::Ref<KELLoaderStarter> getIns();

  // How many content files may download at once (1: one after another).
  static inline int parallelDownloads = center::PARALLEL_DOWNLOADS;

  // Starts the flow on the application's root container. Called once per run.
  void loaderStart(rt::DisplayObjectContainer& loaderMain);
  // Opens the forced-update download page (the channel's own when the list has one).
  void forceUpdateHandler(const rt::Value& e = rt::Value::null());

  // State of the flow, readable by the main module and by tests.
  rt::Ref<rt::DisplayObjectContainer> loaderMain;
  rt::Ref<rt::Loader> uiLoader;
  rt::Ref<ui::KELLoaderUI> ui;
  rt::Ref<rt::URLLoader> versionList;
  rt::Ref<rt::PlainObject> versionListData;
  rt::Ref<rt::Array> curUpdateList;
  rt::Ref<rt::Loader> bg;
  int fixFlag = 0;
  rt::Ref<rt::URLLoader> curFixFile;
  std::string finalPath;
  rt::Ref<rt::URLLoader> mainByteLoader;
  rt::Ref<rt::Loader> mainLoader;
  int mainErrorCount = 0;

 private:
  void uiLoadComplete();
  void versionListIOError(rt::IOErrorEvent& e);
  void versionListComplete(rt::Event& e);
  void startVersionCheck();
  void askForFix();
  void yesFix(rt::Event& e);
  void noFix(rt::Event& e);
  void fixVersion();
  void fixVersionFileAutoLoad();
  void fixVersionFileProcess(rt::ProgressEvent& e);
  void fixVersionFileAutoLoadComplete(rt::Event& e);
  void ioError(rt::IOErrorEvent& e);
  void fixVersionComplete();
  void fixComplete();
  void mainByteLoadComplete();
  void mainError(const rt::IOErrorEvent& e);
  void resetUpdate(rt::Event& e);
  void mainComplete();
  void iosStart();

  // Reads the local version and record files; false when one is damaged, after asking to retry
  // or, when the retry found the damage again, to reset the state files.
  bool readLocalState();
  // Removes both state files and runs the check again from the package's version.
  void resetLocalState(rt::Event& e);
  // Loads the artwork module at `src`; a copy in storage that fails falls back to the package's.
  void loadArtwork(const std::string& src);
  // One content file's download in flight, by its position in `curUpdateList`.
  struct Fetch {
    int index = 0;
    rt::Ref<rt::URLLoader> loader;
    // Where it arrives until it is whole, and the validator kept beside it for a resume.
    std::filesystem::path partial;
    std::string keptValidator;
    bool done = false;
    // Set when it failed; reported when its turn comes.
    rt::Ref<rt::IOErrorEvent> failure;
  };
  // Starts the download of the entry at `index` (stored at `savePath`) into `partial`.
  void startFetch(int index, const std::string& savePath, std::filesystem::path partial);
  // Starts the next files while fewer than `parallelDownloads` are in flight.
  void fetchAhead();
  Fetch& fetchAt(int index);
  void keepValidatorOf(Fetch& fetch, const rt::ProgressEvent& e);
  void fetchFailed(int index, rt::IOErrorEvent& e);
  // Stops a download and removes its partial file unless the next pass can resume it.
  void dropFetch(Fetch& fetch, bool brokeOffHere);
  void loadBackground();
  void tearDownScreen();
  // Asks a question whose two buttons both end the application.
  void askThenExit(const std::string& title, const std::string& content);
  // Asks to retry the check (yes) or exit (no); for damaged state files or lists.
  void askRetryCheck(const std::string& content);
  void exitApp(rt::Event& e);
  // Gives the HTTP client back the connection limit it had before the pass raised it.
  void restoreConnectionLimit();
  // Makes the downloaded files durable under their names, then writes the record file.
  void saveRecordFile();
  // Ends the pass with the download failure question for a failed write.
  void writeFailed(const rt::Error& e);
  // The chosen entry's `src` and its storage path, or an empty path when the entry's paths are
  // not plain relative paths (such an entry is never requested or written).
  std::string savePathOf(const rt::PlainObject& entry) const;

  rt::Ref<rt::ByteArray> m_mainBytes;
  // The downloaded files of the pass: they take their names together, durable, before a state file
  // that counts them is written.
  rt::WriteBatch m_downloads;
  // The downloads in flight, from the one at `fixFlag` on, in list order.
  std::deque<Fetch> m_fetches;
  // The pass's partial downloads left by an earlier pass with their validators, and whether the
  // download folder is known to exist.
  std::set<std::filesystem::path> m_keptDownloads;
  bool m_downloadFolderMade = false;
  // Whether the last read of the state files found damage (the next finding offers the reset).
  bool m_stateDamageSeen = false;
  // The HTTP client's connection limit per host before the pass raised it, while a pass runs.
  std::optional<long> m_connectionsBeforePass;
};

}  // namespace kelloader
