#include "publish/Publisher.h"

#include <unistd.h>

#include <algorithm>
#include <span>

#include "kelloader/center/LauncherFiles.h"
#include "publish/ContentForms.h"
#include "rt/codec/HashedName.h"
#include "rt/codec/Json.h"
#include "rt/codec/Sha256.h"
#include "rt/core/Array.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/io/AtomicWrite.h"
#include "rt/io/RelativePath.h"
#include "rt/io/WholeFile.h"
#include "rt/module/ModuleImage.h"
#include "vfw/VfwSetting.h"

namespace tools::publish {

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> readAll(const fs::path& file) {
  try {
    return rt::readWholeFile(file);
  } catch (const rt::IOError& e) {
    throw PublishError(e.message());
  }
}

void writeAll(const fs::path& file, std::span<const uint8_t> bytes) {
  try {
    rt::writeFileAtomically(file, bytes);
  } catch (const rt::IOError& e) {
    throw PublishError(e.message());
  }
}

// A content path the launcher accepts: plain, relative and not one of its own files.
void checkContentPath(const std::string& path, const std::string& what) {
  if (!rt::isPlainRelativePath(path)) throw PublishError(what + " is not a plain relative path");
  if (kelloader::center::isLauncherOwnPath(path))
    throw PublishError(what +
                       " is a name the launcher keeps for its own files in storage "
                       "(its state files, the device secret, downloads in progress and "
                       "temporary files); rename it");
}

bool truthy(const rt::Value& v) {
  return v.looseEquals(rt::Value(true));
}

struct FileSettings {
  bool crypto = false;
  std::string name;
  std::string type;
  ContentForm form;
};

struct Config {
  std::map<std::string, FileSettings> files;
  std::vector<std::string> exclude;
  std::string textKey = vfw::VfwSetting::textCryptoKey;
};

rt::Value readJson(const fs::path& file) {
  std::vector<uint8_t> bytes = readAll(file);
  try {
    return rt::decodeJson(std::string(bytes.begin(), bytes.end()));
  } catch (const rt::Error& e) {
    throw PublishError(file.string() + ": " + e.message());
  }
}

Config readConfig(const fs::path& content) {
  Config config;
  const fs::path file = content / "publish.json";
  if (!fs::exists(file)) return config;
  auto root = readJson(file).as<rt::PlainObject>();
  if (!root) throw PublishError(file.string() + ": expected an object");
  if (auto files = root->get("files").as<rt::PlainObject>()) {
    for (const auto& [name, value] : files->members()) {
      const std::string src = name.str();
      checkContentPath(src, file.string() + ": \"" + src + "\"");
      auto entry = value.as<rt::PlainObject>();
      if (!entry)
        throw PublishError(file.string() + ": the settings of \"" + src + "\" must be an object");
      FileSettings s;
      s.crypto = truthy(entry->get("crypto"));
      s.form.encryptText = truthy(entry->get("encryptText"));
      s.form.protectPicture = truthy(entry->get("protectPicture"));
      if (entry->has("name")) s.name = entry->get("name").toString();
      if (entry->has("type")) s.type = entry->get("type").toString();
      if (entry->has("name"))
        checkContentPath(s.name, file.string() + ": the name of \"" + src + "\"");
      config.files[src] = s;
    }
  }
  if (auto exclude = root->get("exclude").as<rt::Array>())
    for (const auto& v : *exclude) config.exclude.push_back(v.toString());
  if (root->has("textKey")) config.textKey = root->get("textKey").toString();
  return config;
}

// The previous list's entries by src, and where their bytes lie.
struct Previous {
  std::map<std::string, double> versions;
  fs::path root;
};

Previous readPrevious(const std::optional<fs::path>& folder) {
  Previous prev;
  if (!folder) return prev;
  if (!fs::is_directory(*folder))
    throw PublishError("the previous server folder " + folder->string() + " does not exist");
  prev.root = *folder;
  auto list = readJson(*folder / "versionList.json").as<rt::PlainObject>();
  auto files = list ? list->get("files").as<rt::Array>() : nullptr;
  if (!files) throw PublishError((*folder / "versionList.json").string() + ": no files list");
  for (const auto& v : *files)
    if (auto e = v.as<rt::PlainObject>())
      prev.versions[e->get("src").toString()] = e->get("ver").toNumber();
  return prev;
}

std::string storedName(const std::string& src, bool crypto) {
  return crypto ? rt::hashedName(src) : src;
}

}  // namespace

PublishResult publish(const PublishOptions& o) {
  if (!fs::is_directory(o.content))
    throw PublishError("the content folder " + o.content.string() + " does not exist");
  const Config config = readConfig(o.content);
  const std::string textKey = o.textKey.value_or(config.textKey);
  const Previous prev = readPrevious(o.previous);

  std::vector<std::string> sources;
  for (const auto& entry : fs::recursive_directory_iterator(o.content)) {
    if (!entry.is_regular_file()) continue;
    std::string src = fs::relative(entry.path(), o.content).generic_string();
    if (src == "publish.json" ||
        std::find(config.exclude.begin(), config.exclude.end(), src) != config.exclude.end())
      continue;
    checkContentPath(src, "\"" + src + "\"");
    sources.push_back(src);
  }
  std::sort(sources.begin(), sources.end());
  for (const auto& [src, settings] : config.files)
    if (!std::binary_search(sources.begin(), sources.end(), src))
      throw PublishError("publish.json names \"" + src + "\", which is not in the content folder");

  fs::path staging = o.output;
  staging += ".publishing-" + std::to_string(::getpid());
  fs::remove_all(staging);
  fs::create_directories(staging);
  PublishResult result;
  auto files = rt::make<rt::Array>();
  try {
    for (const std::string& src : sources) {
      auto found = config.files.find(src);
      const FileSettings settings = found == config.files.end() ? FileSettings{} : found->second;
      const std::vector<uint8_t> content = readAll(o.content / src);
      std::vector<uint8_t> bytes = storedForm(settings.form, content, src, textKey);
      if (rt::isModuleImage(bytes) && o.signModule) bytes = o.signModule(bytes);
      const std::string stored = storedName(src, settings.crypto);
      double ver = o.version;
      if (auto it = prev.versions.find(src); it != prev.versions.end()) {
        fs::path old = prev.root / stored;
        if (fs::exists(old)) {
          std::vector<uint8_t> previous = readAll(old);
          if (holdsContent(settings.form, previous, content, bytes, textKey)) {
            ver = it->second;
            bytes = std::move(previous);  // an unchanged encrypted text keeps its stored bytes
          }
        }
      }
      if (ver == o.version) ++result.changed;
      writeAll(staging / stored, bytes);
      auto entry = rt::PlainObject::of(
          {{"src", src}, {"ver", ver}, {"size", static_cast<double>(bytes.size())}});
      entry->set("sha256", rt::Sha256::hexOf(bytes));
      if (settings.crypto) entry->set("crypto", true);
      if (!settings.name.empty()) entry->set("name", settings.name);
      if (!settings.type.empty()) entry->set("type", settings.type);
      files->push(rt::Value(entry));
      ++result.files;
      result.bytes += bytes.size();
      if (o.progress) o.progress(result.files, sources.size(), src);
    }
    auto list = rt::PlainObject::of({{"ver", o.version}});
    if (o.minVer) list->set("minVer", *o.minVer);
    list->set("minVerDes", o.minVerDes);
    list->set("minVerUrl", o.minVerUrl);
    for (const auto& [channel, url] : o.channelUrls) list->set("minVerUrl" + channel, url);
    list->set("files", rt::Value(files));
    const std::string text = rt::encodeJson(rt::Value(list));
    writeAll(staging / "versionList.json",
             {reinterpret_cast<const uint8_t*>(text.data()), text.size()});

    // Move into place: the old target (possibly the previous folder itself) goes only at the end.
    fs::path retired = o.output;
    retired += ".retired-" + std::to_string(::getpid());
    if (fs::exists(o.output)) fs::rename(o.output, retired);
    fs::rename(staging, o.output);
    fs::remove_all(retired);
  } catch (...) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    throw;
  }
  return result;
}

}  // namespace tools::publish
