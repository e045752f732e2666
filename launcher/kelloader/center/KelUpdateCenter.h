// What the launcher knows about installed content, and the path rules that find the newest copy
// of a content file: the storage copy of a downloaded file before the package's.
//
// Formats (JSON, UTF-8): the version file "version.json" {"version": n}; the record of downloaded
// files "updateFiles.kel" {"files": {key: {"src", "ver", "type"?}}}, keyed by an entry's name or
// src; the server's "versionList.json" {"ver", "minVer"?, "minVerDes", "minVerUrl",
// "minVerUrl<CHANNEL>"?, "files": [{"src", "ver", "size", "crypto"?, "name"?, "type"?}]}.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "rt/core/Array.h"
#include "rt/core/ByteArray.h"
#include "rt/core/PlainObject.h"
#include "rt/io/File.h"
#include "vfw/utils/core/Singleton.h"

namespace kelloader::center {

class KelUpdateCenter : public vfw::utils::core::Singleton {
 public:
  // The URL prefix of the storage directory.
  static inline const std::string updateLocalSrcPrefix = "app-storage:/";
  // The update server's base address, ending in "/"; the entry class sets this build's path.
  static std::string updateServer;

  // The content version installed now, and the version shipped in the package.
  double version = 0;
  double buildVersion = 0;
  // The server's version (undefined until the list arrives) and its file entries (null until then).
  rt::Value lastVersion;
  rt::Ref<rt::Array> versionList;
  // The record of downloaded files: key -> {src, ver, type?}.
  rt::Ref<rt::PlainObject> updateFiles = rt::make<rt::PlainObject>();

  static rt::Ref<KelUpdateCenter> getIns();

  // One leading "/" dropped; the storage URL when the record holds the result, else the result.
  static std::string getUpdateSrc(const std::string& src);
  // True when the record holds a non-null entry under `src`.
  static bool checkSrc(const std::string& src);
  // "app-storage:/" + src when that storage file exists, else src unchanged.
  static std::string getStorageSrcIfExist(const std::string& src);
  // The storage file at src when it exists, else the package file at src.
  static rt::Ref<rt::File> getStorageFileIfExist(const std::string& src);
  // All bytes of the file that `src` names (a file URL or an absolute path); the file layer's
  // error when it is missing or unreadable.
  static rt::Ref<rt::ByteArray> swfSrcToBytes(const std::string& src);

  // Record key -> "app-storage:/" + src, for every record whose type is "config".
  rt::Ref<rt::PlainObject> getConfigSrcHackLib() const;

  // A state file that could not be read: its name and why.
  struct StateDamage {
    std::string file, reason;
  };
  // Reads the package's and the storage's version files and the record file into `buildVersion`,
  // `version` and `updateFiles`; a stored version below the build's drops both storage state
  // files first (downloaded content stays). The damaged file when one cannot be read.
  std::optional<StateDamage> readLocalState();
  // Writes the record file, then the version file, to storage (atomically each); IOError when not.
  void saveRecordFile() const;
  void saveVersionFile(const rt::Value& version) const;
  // Removes both storage state files (the reset of damaged state); nothing else is touched.
  // IOError when one exists and cannot be removed.
  static void removeStateFiles();

  // Where the download of the content file stored at `savePath` is written until it is whole: a
  // name in the download folder, which no entry can name.
  static std::filesystem::path downloadFileOf(const std::string& savePath);
  // Removes what an interrupted run left behind: files in the download folder (except partial
  // downloads that the next pass can resume, see PartialDownload.h) and temporary files of the
  // state files' atomic writes.
  static void removeStaleTemporaries();
};

}  // namespace kelloader::center
