#include "kelloader/center/KelUpdateCenter.h"

#include "kelloader/center/BuildSettings.h"
#include "kelloader/center/LauncherFiles.h"
#include "kelloader/center/PartialDownload.h"
#include "rt/codec/Digest.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "vse/file/FileTools.h"

namespace kelloader::center {

std::string KelUpdateCenter::updateServer =
    std::string(UPDATE_SERVER_ADDRESS) + "updateserver1/verFfcs/";

rt::Ref<KelUpdateCenter> KelUpdateCenter::getIns() {
  return getInstanceOrCreate<KelUpdateCenter>();
}

std::string KelUpdateCenter::getUpdateSrc(const std::string& src) {
  std::string path = !src.empty() && src.front() == '/' ? src.substr(1) : src;
  return checkSrc(path) ? updateLocalSrcPrefix + path : path;
}

bool KelUpdateCenter::checkSrc(const std::string& src) {
  auto files = getIns()->updateFiles;
  return files && files->has(src) && !files->get(src).isNullish();
}

std::string KelUpdateCenter::getStorageSrcIfExist(const std::string& src) {
  return rt::File::applicationStorageDirectory()->resolvePath(src)->exists()
             ? updateLocalSrcPrefix + src
             : src;
}

rt::Ref<rt::File> KelUpdateCenter::getStorageFileIfExist(const std::string& src) {
  auto stored = rt::File::applicationStorageDirectory()->resolvePath(src);
  return stored->exists() ? stored : rt::File::applicationDirectory()->resolvePath(src);
}

rt::Ref<rt::ByteArray> KelUpdateCenter::swfSrcToBytes(const std::string& src) {
  return vse::file::FileTools::readFileBytes(*rt::make<rt::File>(src));
}

rt::Ref<rt::PlainObject> KelUpdateCenter::getConfigSrcHackLib() const {
  auto lib = rt::make<rt::PlainObject>();
  if (!updateFiles) return lib;
  for (const auto& [key, value] : updateFiles->members()) {
    auto record = value.as<rt::PlainObject>();
    if (record && record->has("type") && record->get("type").toString() == "config")
      lib->set(key, updateLocalSrcPrefix + record->get("src").toString());
  }
  return lib;
}

namespace {

using vse::file::FileTools;

rt::Ref<rt::File> storageFile(std::string_view path) {
  return rt::File::applicationStorageDirectory()->resolvePath(path);
}

// The `version` number of a version file.
double versionIn(const rt::File& file) {
  auto object = FileTools::readFileObject(file).as<rt::PlainObject>();
  if (!object || !object->get("version").isNumber()) throw rt::SyntaxError("no version number");
  return object->get("version").toNumber();
}

}  // namespace

std::optional<KelUpdateCenter::StateDamage> KelUpdateCenter::readLocalState() {
  std::string reading(VERSION_FILE);
  try {
    auto stored = storageFile(VERSION_FILE);
    const double current = versionIn(*getStorageFileIfExist(std::string(VERSION_FILE)));
    buildVersion = versionIn(*rt::File::applicationDirectory()->resolvePath(VERSION_FILE));
    if (stored->exists() && current < buildVersion) {
      rt::trace("delete updateFiles.kel");
      if (auto record = storageFile(RECORD_FILE); record->exists()) record->deleteFile();
      rt::trace("delete versionfile");
      stored->deleteFile();
      version = buildVersion;
    } else {
      version = current;
    }
    reading = RECORD_FILE;
    if (auto record = storageFile(RECORD_FILE); record->exists()) {
      auto root = FileTools::readFileObject(*record).as<rt::PlainObject>();
      auto files = root ? root->get("files").as<rt::PlainObject>() : nullptr;
      if (!files) throw rt::SyntaxError("no files member");
      updateFiles = files;
    }
  } catch (const rt::Error& e) {
    return StateDamage{reading, e.message()};
  }
  return std::nullopt;
}

void KelUpdateCenter::saveRecordFile() const {
  FileTools::silentSaveObject(*storageFile(RECORD_FILE),
                              rt::Value(rt::PlainObject::of({{"files", updateFiles}})));
}

void KelUpdateCenter::saveVersionFile(const rt::Value& v) const {
  FileTools::silentSaveObject(*storageFile(VERSION_FILE),
                              rt::Value(rt::PlainObject::of({{"version", v}})));
}

void KelUpdateCenter::removeStateFiles() {
  for (std::string_view name : {VERSION_FILE, RECORD_FILE})
    if (auto file = storageFile(name); file->exists()) file->deleteFile();
}

std::filesystem::path KelUpdateCenter::downloadFileOf(const std::string& savePath) {
  return rt::File::storageDirectoryPath() / DOWNLOAD_FOLDER / (rt::md5Hex(savePath) + ".part");
}

void KelUpdateCenter::removeStaleTemporaries() {
  namespace fs = std::filesystem;
  const fs::path storage = rt::File::storageDirectoryPath();
  std::error_code ignored;
  PartialDownload::removeUnresumable(storage / DOWNLOAD_FOLDER);
  std::error_code ec;
  for (fs::directory_iterator it(storage, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    for (std::string_view state : {VERSION_FILE, RECORD_FILE})
      if (name.starts_with("." + std::string(state) + ".tmp-")) fs::remove(it->path(), ignored);
  }
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<KelUpdateCenter>()
        .base<vfw::utils::core::Singleton>()
        .field("version", &KelUpdateCenter::version)
        .field("buildVersion", &KelUpdateCenter::buildVersion)
        .field("lastVersion", &KelUpdateCenter::lastVersion)
        .field("versionList", &KelUpdateCenter::versionList)
        .field("updateFiles", &KelUpdateCenter::updateFiles);
}

}  // namespace kelloader::center
