// Small pieces of player data kept between runs, in one of two back ends: the runtime's local
// store (named sites under a path holding named members) or one file per saved name in the
// storage directory, holding the value in the binary object encoding. The auto operations use
// the back end that `autoMode` chooses and the site `GLOBAL_SITE` at `GLOBAL_PATH`. Nothing is
// cached: every operation opens its store or file anew, so a saved value is read back at once.
//
// Save names and paths of the file back end are plain relative paths below the storage
// directory: "..", absolute paths and schemes are refused with an ArgumentError before anything
// is written.
#pragma once

#include <optional>
#include <string>

#include "rt/core/Value.h"

namespace vfw::utils {

class Saver {
 public:
  // The site the auto operations use; unset until setGlobalSite.
  static inline std::optional<std::string> GLOBAL_SITE;
  // The site's path in store mode, or the folder prefix of the save files in file mode.
  static inline std::string GLOBAL_PATH = "/";

  // 1: the local store; any other value: files in the storage directory. The first time the
  // mode is set while GLOBAL_PATH is "/", GLOBAL_PATH becomes "".
  static int autoMode() { return s_autoMode; }
  static void setAutoMode(int mode);

  // Sets the member `name` of the site at `path` and commits it, asking for maxLocalSpace bytes
  // of free space (VfwSetting). Store failures reach the caller.
  static void save(const std::string& site, const std::string& name, const rt::Value& data,
                   const std::string& path = "/");
  // The member (undefined when absent); null when the store cannot be opened.
  static rt::Value get(const std::string& site, const std::string& name,
                       const std::string& path = "/");
  // Deletes the member, or every member of the site when `name` is empty.
  static void remove(const std::string& site, const std::string& path = "/",
                     const std::string& name = "");

  // Replaces the file `path` + `name` ("/" counting as "") with the encoded value.
  static void fileSave(const std::string& name, const rt::Value& data,
                       const std::string& path = "");
  // The value of the file `path` + `name`; null when there is no such file.
  static rt::Value fileGet(const std::string& name, const std::string& path = "");
  // Deletes the file `path` + `name` when it exists, reporting a failure to the player.
  static void fileRemove(const std::string& path = "", const std::string& name = "");

  // Sets GLOBAL_SITE; without a value, to the parameter "setting.autoSaveName" (maybe null).
  static void setGlobalSite(std::optional<std::string> value = std::nullopt);
  // save / fileSave of the name through the current back end. ArgumentError in store mode when
  // GLOBAL_SITE is unset.
  static void saveAuto(const std::string& name, const rt::Value& data);
  // get / fileGet through the current back end; null in store mode when GLOBAL_SITE is unset.
  static rt::Value getAuto(const std::string& name);
  // remove / fileRemove through the current back end; nothing when GLOBAL_SITE is unset.
  static void removeAuto(const std::string& name);
  // A plain copy of every member of the site GLOBAL_SITE at GLOBAL_PATH in the local store,
  // whatever the mode; null when GLOBAL_SITE is unset or the store cannot be opened.
  static rt::Value exportDataAuto();
  // saveAuto of each member of `data`, in enumeration order.
  static void importDataAuto(const rt::Value& data);

 private:
  static inline int s_autoMode = 1;
  static inline bool s_autoModeSet = false;
};

}  // namespace vfw::utils
