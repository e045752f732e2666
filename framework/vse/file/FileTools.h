// The program's gateway to local files: silent (dialog-free) reads and writes of text, bytes and
// JSON objects, folder operations, timestamped backup copies and the well-known folders. Nothing
// here reports anything itself: errors of the file layer and of the JSON reader reach the caller.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rt/core/ByteArray.h"
#include "rt/core/Value.h"
#include "rt/gfx/BitmapData.h"
#include "rt/io/File.h"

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

  // Deletes the file and never raises: an I/O error is reported to the player as "删除错误",
  // any other refusal as "安全错误".
  static void removeFile(const rt::File& file);
  // Shows a failure to the player as a one-button dialog (title, content). The dialogs set it
  // when they start; while it is unset, or when it fails (no stage, no skin), the failure goes
  // to the trace log.
  static inline std::function<void(const std::string& title, const std::string& content)> showAlert;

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
