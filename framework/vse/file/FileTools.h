// The program's gateway to local files: silent (dialog-free) reads and writes of text, bytes and
// JSON objects, folder operations, timestamped backup copies and the well-known folders. Nothing
// here reports anything itself: errors of the file layer and of the JSON reader reach the caller.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rt/core/ByteArray.h"
#include "rt/core/Fn.h"
#include "rt/core/Value.h"
#include "rt/gfx/BitmapData.h"
#include "rt/io/File.h"
#include "rt/pick/PickRequest.h"

namespace vse::file {

class FileTools {
 public:
  // Backup copies made in this run; part of every backup's name.
  static inline int autoBakCount = 0;

  // All bytes of the file as UTF-8 text.
  static std::string readFileText(const rt::File& file);
  // All bytes of the file in a new buffer (positioned at its start).
  static rt::Ref<rt::ByteArray> readFileBytes(const rt::File& file);
  // The value of the file's JSON text.
  static rt::Value readFileObject(const rt::File& file);

  // Creates or replaces the file (`filePath` inside `positionOrFile` when that is a folder, else
  // `positionOrFile` itself) with the UTF-8 bytes of `data`, creating missing parent folders.
  static void silentSaveTextFile(const rt::File& positionOrFile, const std::string& data,
                                 const std::string& filePath = "");
  // Creates or replaces the file with every byte of `data`, whatever the buffer's position.
  static void silentSaveBytes(const rt::File& file, const rt::ByteArray& data);
  // silentSaveTextFile with the compact JSON text of `data`.
  static void silentSaveObject(const rt::File& positionOrFile, const rt::Value& data,
                               const std::string& filePath = "");
  // Like silentSaveTextFile, with the picture written as a PNG file.
  static void silentSavePNGFile(const rt::File& positionOrFile, const rt::BitmapData& bitmapdata,
                                const std::string& filePath = "");
  // Creates the folder `directorName` inside `positionOrDirector` (or that folder itself when the
  // name is empty) with any missing parents, and returns it.
  static rt::Ref<rt::File> silentSaveDirector(const rt::File& positionOrDirector,
                                              const std::string& directorName = "");

  // A new handle on the same native path.
  static rt::Ref<rt::File> fullPath(const rt::File& file);
  // Every file (not folder) below the folder, at any depth, in listing order.
  static std::vector<rt::Ref<rt::File>> findAllFile(const rt::File& file);
  // True when `child` lies inside `parent`.
  static bool containsFile(const rt::File& parent, const rt::File& child);
  // Copies the file to root + "autoBackupFiles/" + name + ("." + pre) + ".bak_" + time + "_" +
  // count, replacing an existing copy, and counts the backup.
  static void bakFile(const rt::File& file, const std::string& root, const std::string& pre = "");

  // --- Picking dialogs --------------------------------------------------------------------
  // Each opens the picker service's dialog and returns at once; the choice arrives later through
  // the event loop. A new dialog closes the open one, whose answer is then never delivered; each
  // answer uses the handler, flag and data of its own dialog. With a non-empty flag the chosen
  // folder is remembered through Saver (saveAuto of fullFlag(flag), a native path) and is where
  // the next dialog of that flag starts; a remembered folder that is gone gives way to the
  // documents folder (the home folder without one). A cancelled dialog calls nothing.

  // The handler and remembered-folder flag of the open dialog, and the text its save writes;
  // cleared when it is answered.
  static inline rt::Fn onViewFunc;
  static inline std::string onViewFlag;
  static inline std::optional<std::string> saveData;
  // Pictures, and the runtime's compiled modules.
  static const rt::FileFilter filterImg;
  static const rt::FileFilter filterSwf;

  // The key under which a dialog's folder is remembered: flag + "_VSESave".
  static std::string fullFlag(const std::string& flag);
  // Picks a folder (without a flag and a position it starts in the application folder's parent)
  // and calls `handler` with it.
  static void viewDirector(rt::Ref<rt::File> position = nullptr, rt::Fn handler = nullptr,
                           const std::string& flag = "",
                           const std::string& title = "请选择目标文件夹");
  // Picks a file (without a flag and a position it starts in the application folder) and calls
  // `handler` with it.
  static void viewFile(rt::Ref<rt::File> position, rt::Fn handler = nullptr,
                       const std::string& flag = "", const std::string& title = "请选择目标文件",
                       const std::vector<rt::FileFilter>& typeFilters = {});
  // As viewFile, for several files; `handler` gets the array of files.
  static void viewMultiFile(rt::Ref<rt::File> position, rt::Fn handler = nullptr,
                            const std::string& flag = "",
                            const std::string& title = "请选择目标文件",
                            const std::vector<rt::FileFilter>& typeFilters = {});
  // Picks where to save (proposing `filePath` inside a given folder, or the given file), calls
  // `handler` with the chosen file, then writes `data` to it as text.
  static void viewSaveStringFile(rt::Ref<rt::File> positionOrFile, rt::Fn handler = nullptr,
                                 const std::string& data = "", const std::string& filePath = "",
                                 const std::string& flag = "",
                                 const std::string& title = "请选择保存位置");

  // Deletes the file and never raises: an I/O error is shown to the player as the one-button
  // dialog "删除错误", any other refusal as "安全错误"; when no dialog can be shown (no pop-up
  // stack, no skin), the failure goes to the trace log.
  static void removeFile(const rt::File& file);

  // The package and storage folders: the platform's own handles on a phone, native-path copies
  // elsewhere.
  static rt::Ref<rt::File> applicationDirectory();
  static rt::Ref<rt::File> applicationStorageDirectory();
  // Native-path handles on the desktop, documents and home folders.
  static rt::Ref<rt::File> desktopDirectory();
  static rt::Ref<rt::File> documentsDirectory();
  static rt::Ref<rt::File> userDirectory();
};

}  // namespace vse::file
