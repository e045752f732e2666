/*
 * Keeps values between runs, either as members of a local store site or as AMF3 files in the
 * application storage directory. The auto functions pick the back end by the current mode and pass
 * on GLOBAL_SITE and GLOBAL_PATH, so in store mode the site has to be set before the first
 * saveAuto. The file functions reach the disk through saveFile, which checks the combined path
 * first.
 */
#include "vfw/utils/Saver.h"

#include <string_view>

#include "common/center/ParaCenter.h"
#include "rt/amf/Amf3.h"
#include "rt/core/Dictionary.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/core/Trace.h"
#include "rt/io/File.h"
#include "rt/store/LocalStore.h"
#include "vfw/VfwSetting.h"
#include "vfw/utils/ObjectUtil.h"
#include "vse/file/FileTools.h"

namespace vfw::utils {

namespace {

bool storeMode() {
  return Saver::autoMode() == 1;
}

// The save file of `name` under `path` in the storage directory. ArgumentError unless the two
// make a plain relative path: no "..", no leading "/", no scheme.
rt::Ref<rt::File> saveFile(const std::string& path, const std::string& name) {
  // Path and name are joined with no slash added: "a/" and "b" give "a/b", but "a" and "b" give
  // "ab".
  const std::string relative = (path == "/" ? std::string() : path) + name;
  auto refuse = [&](const char* why) {
    throw rt::ArgumentError("[Saver]存档路径无效（" + std::string(why) + "）：" + relative);
  };
  // Must come first: a non-empty name makes relative non-empty, which front() below requires.
  if (name.empty()) refuse("名称为空");
  if (relative.front() == '/') refuse("不能是绝对路径");
  if (relative.find('\0') != std::string::npos) refuse("含有空字符");
  std::string_view rest = relative;
  bool first = true;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view part = rest.substr(0, slash);
    if (part == "..") refuse("不能含有..");
    // A scheme can only stand in the first part, so "app:/x" is refused while "a/b:c" passes.
    if (first && part.find(':') != std::string_view::npos) refuse("不能含有协议");
    first = false;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  return rt::File::applicationStorageDirectory()->resolvePath(relative);
}

const std::string& requiredSite() {
  if (!Saver::GLOBAL_SITE)
    throw rt::ArgumentError("[Saver]GLOBAL_SITE未设置，请先调用setGlobalSite");
  return *Saver::GLOBAL_SITE;
}

uint64_t requestedSpace() {
  // A zero or negative limit becomes 0; a direct cast would turn -1 into a huge unsigned request.
  return VfwSetting::maxLocalSpace > 0 ? static_cast<uint64_t>(VfwSetting::maxLocalSpace) : 0;
}

}  // namespace

void Saver::setAutoMode(int mode) {
  // Only the first call may change the path, and only from its default, so a folder chosen
  // beforehand is kept. A "/" assigned after that call stays.
  if (!s_autoModeSet && GLOBAL_PATH == "/") GLOBAL_PATH = "";
  s_autoModeSet = true;
  s_autoMode = mode;
}

void Saver::save(const std::string& site, const std::string& name, const rt::Value& data,
                 const std::string& path) {
  rt::LocalStore::shared().set(site, path, name, data, requestedSpace());
}

rt::Value Saver::get(const std::string& site, const std::string& name, const std::string& path) {
  try {
    return rt::LocalStore::shared().get(site, path, name);
  } catch (const rt::IOError& e) {
    // Only an IOError becomes null here; other errors pass on to the caller.
    rt::trace("[Saver]", e.message());
    return rt::Value::null();
  }
}

void Saver::remove(const std::string& site, const std::string& path, const std::string& name) {
  rt::LocalStore& store = rt::LocalStore::shared();
  if (name.empty())
    store.clear(site, path);
  else
    store.remove(site, path, name);
}

void Saver::fileSave(const std::string& name, const rt::Value& data, const std::string& path) {
  saveFile(path, name)->write(rt::amf3Encode(data)->bytes());
}

rt::Value Saver::fileGet(const std::string& name, const std::string& path) {
  rt::Ref<rt::File> file = saveFile(path, name);
  // Tested before reading, so a name never saved gives null instead of a read error.
  if (!file->exists()) return rt::Value::null();
  rt::ByteArray bytes(file->readBytes());
  return rt::amf3Decode(bytes);
}

void Saver::fileRemove(const std::string& path, const std::string& name) {
  rt::Ref<rt::File> file = saveFile(path, name);
  if (file->exists()) vse::file::FileTools::removeFile(*file);
}

void Saver::setGlobalSite(std::optional<std::string> value) {
  // When the parameter is missing too, value stays empty and GLOBAL_SITE is cleared. In store mode
  // saveAuto then throws, while getAuto gives null and removeAuto does nothing.
  if (!value) {
    rt::Value parameter = common::center::ParaCenter::getValue("setting.autoSaveName", true);
    if (!parameter.isNullish()) value = parameter.toString();
  }
  GLOBAL_SITE = std::move(value);
}

void Saver::saveAuto(const std::string& name, const rt::Value& data) {
  if (storeMode())
    save(requiredSite(), name, data, GLOBAL_PATH);
  else
    fileSave(name, data, GLOBAL_PATH);
}

rt::Value Saver::getAuto(const std::string& name) {
  if (!storeMode()) return fileGet(name, GLOBAL_PATH);
  // Reading without a site is harmless and gives null, unlike saving, where requiredSite throws so
  // that data is not lost silently.
  if (!GLOBAL_SITE) return rt::Value::null();
  return get(*GLOBAL_SITE, name, GLOBAL_PATH);
}

void Saver::removeAuto(const std::string& name) {
  if (!storeMode())
    fileRemove(GLOBAL_PATH, name);
  else if (GLOBAL_SITE)
    remove(*GLOBAL_SITE, GLOBAL_PATH, name);
}

rt::Value Saver::exportDataAuto() {
  if (!GLOBAL_SITE) return rt::Value::null();
  try {
    return ObjectUtil::deepClone(rt::LocalStore::shared().members(*GLOBAL_SITE, GLOBAL_PATH));
  } catch (const rt::IOError& e) {
    rt::trace("[Saver]", e.message());
    return rt::Value::null();
  }
}

void Saver::importDataAuto(const rt::Value& data) {
  // Data of another kind, null included, saves nothing. A save that throws ends the import there,
  // and the members saved before it stay saved.
  if (auto* plain = data.asPtr<rt::PlainObject>()) {
    rt::Ref<rt::PlainObject> hold = rt::ref(plain);  // a save may not drop what it walks
    for (const auto& [name, value] : plain->members()) saveAuto(name.str(), value);
  } else if (auto* dictionary = data.asPtr<rt::Dictionary>()) {
    for (const auto& [key, value] : dictionary->entries()) saveAuto(key.toString(), value);
  }
}

}  // namespace vfw::utils
