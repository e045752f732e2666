// The picking dialogs of FileTools, over the runtime's picker service.
#include <filesystem>

#include "common/driver/StageDriver.h"
#include "rt/core/Array.h"
#include "rt/core/Trace.h"
#include "rt/pick/FilePicker.h"
#include "rt/pick/InAppPicker.h"
#include "vfw/utils/Saver.h"
#include "vse/file/FileTools.h"
#include "vse/file/PickerPanel.h"

namespace vse::file {

namespace {

using Kind = rt::PickRequest::Kind;
namespace fs = std::filesystem;

// One dialog's own request: what its answer needs, kept with the answer.
struct Dialog {
  // Decides in answered whether the handler gets one file or an array, which folder is remembered
  // and whether text is written afterwards.
  Kind kind;
  rt::Fn handler;
  std::string flag;
  // Filled by viewSaveStringFile, even when its text is empty; the other dialogs pass nullopt.
  std::optional<std::string> data;
};

// The platform's default place: the documents folder, or the home folder without one.
fs::path defaultPlace() {
  rt::Ref<rt::File> documents = FileTools::documentsDirectory();
  return documents->isDirectory() ? documents->path() : FileTools::userDirectory()->path();
}

// Where a dialog without a position starts: the remembered folder of its flag (or the default
// place when there is none, or it is gone), or `unflagged` without a flag.
fs::path startFolder(const std::string& flag, const fs::path& unflagged) {
  // Without a flag nothing is ever stored, so Saver is not asked.
  if (flag.empty()) return unflagged;
  rt::Value remembered = vfw::utils::Saver::getAuto(FileTools::fullFlag(flag));
  if (remembered.isString()) {
    fs::path folder = remembered.toString();
    std::error_code ec;
    // The error_code overload turns a failed check into false instead of an exception, so a folder
    // that cannot be examined leads to the default place. A relative path is refused because its
    // meaning would depend on the working directory.
    if (folder.is_absolute() && fs::is_directory(folder, ec)) return folder;
  }
  return defaultPlace();
}

void remember(const Dialog& dialog, const fs::path& folder) {
  if (dialog.flag.empty()) return;
  // A failed save of the folder is only traced, so the handler still gets the user's choice.
  try {
    vfw::utils::Saver::saveAuto(FileTools::fullFlag(dialog.flag), rt::Value(folder.string()));
  } catch (const rt::Error& e) {
    rt::trace("[FileTools] cannot remember the folder of", dialog.flag + ":", e.toString());
  }
}

void answered(const Dialog& dialog, const rt::PickResult& result) {
  // The shared fields are cleared before the handler runs; a handler that opens another dialog
  // sets them anew, and clearing them later would wipe that dialog's state.
  FileTools::onViewFunc = nullptr;
  FileTools::onViewFlag.clear();
  FileTools::saveData.reset();
  // Covers both a missing result and an empty list, so paths.front() is valid from here on.
  if (!result || result->empty()) return;
  const std::vector<fs::path>& paths = *result;
  // A picked folder is remembered itself, a picked file through its parent: both the folder /a/b
  // and the file /a/b/c.txt store /a/b. With several files the first one decides.
  remember(dialog, dialog.kind == Kind::Folder ? paths.front() : paths.front().parent_path());
  auto file = [](const fs::path& p) { return rt::make<rt::File>(p.string()); };
  // The handler gets an array here even when a single file was picked.
  if (dialog.kind == Kind::Files) {
    auto files = rt::make<rt::Array>();
    for (const fs::path& p : paths) files->push(rt::Value(file(p)));
    dialog.handler(rt::Value(files));
    return;
  }
  rt::Ref<rt::File> chosen = file(paths.front());
  dialog.handler(rt::Value(chosen));
  // The text is written after the handler returns, so an exception from the handler leaves the
  // file unwritten.
  if (dialog.kind == Kind::Save) FileTools::silentSaveTextFile(*chosen, dialog.data.value_or(""));
}

// Phone-style builds have no desktop chooser: the in-app picker shows on the installed stage,
// popped through the pop-up stack once that has started.
void ensurePicker() {
  // A provider that is already installed is kept; without a stage none is created and a later
  // dialog tries again.
  if (!rt::FilePicker::provider() && common::driver::StageDriver::stage)
    rt::FilePicker::setProvider(
        std::make_shared<rt::InAppPicker>(common::driver::StageDriver::stage));
  // Installed once per picker: a new presenter would not know the panel the old one showed.
  static std::weak_ptr<rt::InAppPicker> popping;
  // The cast gives null for a provider that is not the in-app picker, which then keeps its own way
  // of showing. While the stack cannot pop yet, `popping` stays unset, so the next dialog checks
  // again.
  auto inApp = std::dynamic_pointer_cast<rt::InAppPicker>(rt::FilePicker::provider());
  if (!inApp || popping.lock() == inApp || !PickerPanel::canPop()) return;
  inApp->setPresenter(PickerPanel::presenter(inApp));
  popping = inApp;
}

void show(Dialog dialog, rt::PickRequest request) {
  // These are copies for outside readers, made before `dialog` is moved into the callback below;
  // the answer itself works from the callback's own Dialog. ensurePicker has to run before pick,
  // which needs the provider.
  FileTools::onViewFunc = dialog.handler;
  FileTools::onViewFlag = dialog.flag;
  FileTools::saveData = dialog.data;
  ensurePicker();
  rt::FilePicker::pick(request, [dialog = std::move(dialog)](const rt::PickResult& result) {
    answered(dialog, result);
  });
}

void pickFiles(Kind kind, const rt::Ref<rt::File>& position, rt::Fn handler,
               const std::string& flag, const std::string& title,
               const std::vector<rt::FileFilter>& typeFilters) {
  rt::PickRequest request{kind, title, {}, {}, typeFilters};
  // A given position wins over the remembered folder, though the choice is still stored under the
  // flag.
  request.startFolder = position ? FileTools::fullPath(*position)->path()
                                 : startFolder(flag, FileTools::applicationDirectory()->path());
  show({kind, std::move(handler), flag, std::nullopt}, std::move(request));
}

}  // namespace

const rt::FileFilter FileTools::filterImg{"图片", "*.jpg;*.gif;*.png"};
const rt::FileFilter FileTools::filterSwf{"模块库", "*.app;*.so"};

// Both startFolder and remember build their key here, so the flag "map" is read and written as
// "map_VSESave". Changing the suffix would orphan the folders already remembered.
std::string FileTools::fullFlag(const std::string& flag) {
  return flag + "_VSESave";
}

void FileTools::viewDirector(rt::Ref<rt::File> position, rt::Fn handler, const std::string& flag,
                             const std::string& title) {
  rt::PickRequest request{Kind::Folder, title, {}, {}, {}};
  // With the application in /opt/app, a dialog without position and flag starts in /opt.
  fs::path appParent = applicationDirectory()->path().parent_path();
  request.startFolder = position ? fullPath(*position)->path() : startFolder(flag, appParent);
  show({Kind::Folder, std::move(handler), flag, std::nullopt}, std::move(request));
}

void FileTools::viewFile(rt::Ref<rt::File> position, rt::Fn handler, const std::string& flag,
                         const std::string& title, const std::vector<rt::FileFilter>& typeFilters) {
  pickFiles(Kind::File, position, std::move(handler), flag, title, typeFilters);
}

void FileTools::viewMultiFile(rt::Ref<rt::File> position, rt::Fn handler, const std::string& flag,
                              const std::string& title,
                              const std::vector<rt::FileFilter>& typeFilters) {
  pickFiles(Kind::Files, position, std::move(handler), flag, title, typeFilters);
}

void FileTools::viewSaveStringFile(rt::Ref<rt::File> positionOrFile, rt::Fn handler,
                                   const std::string& data, const std::string& filePath,
                                   const std::string& flag, const std::string& title) {
  rt::PickRequest request{Kind::Save, title, {}, filePath, {}};
  // Any handle that is not a folder counts as the file to save: /a/b.txt starts the dialog in /a
  // and proposes b.txt, replacing `filePath`. A folder or a null handle keeps `filePath` as the
  // proposed name.
  if (positionOrFile && !positionOrFile->isDirectory()) {
    rt::Ref<rt::File> file = fullPath(*positionOrFile);
    request.startFolder = file->path().parent_path();
    request.proposedName = file->name();
  } else {
    request.startFolder = positionOrFile ? fullPath(*positionOrFile)->path()
                                         : startFolder(flag, applicationDirectory()->path());
  }
  show({Kind::Save, std::move(handler), flag, data}, std::move(request));
}

}  // namespace vse::file
