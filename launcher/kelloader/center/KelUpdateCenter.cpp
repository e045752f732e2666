#include "kelloader/center/KelUpdateCenter.h"

#include "kelloader/center/BuildSettings.h"
#include "rt/core/ClassBuilder.h"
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
