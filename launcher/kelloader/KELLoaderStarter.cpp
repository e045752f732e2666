#include "kelloader/KELLoaderStarter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "common/utils/Browser.h"
#include "common/utils/MobiTools.h"
#include "kelane/KelAne.h"
#include "kelcryptor/KELCryptor.h"
#include "kelloader/center/KelCenter.h"
#include "kelloader/center/KelUpdateCenter.h"
#include "kelloader/center/LauncherFiles.h"
#include "kelloader/center/PartialDownload.h"
#include "rt/app/SystemInfo.h"
#include "rt/codec/Json.h"
#include "rt/core/ClassBuilder.h"
#include "rt/core/Error.h"
#include "rt/core/NumberText.h"
#include "rt/core/Random.h"
#include "rt/core/Trace.h"
#include "rt/display/Stage.h"
#include "rt/io/File.h"
#include "rt/io/RelativePath.h"
#include "rt/loop/Runtime.h"
#include "rt/net/HttpClient.h"
#include "rt/net/IOErrorEvent.h"
#include "rt/net/LocalRequest.h"
#include "rt/net/ProgressEvent.h"
#include "rt/tween/Tween.h"
#include "vfw/utils/Paster.h"
#include "vfw/utils/core/Singleton.h"
#include "vse/file/FileTools.h"

namespace kelloader {

using center::KelCenter;
using center::KelUpdateCenter;
using center::PartialDownload;
using common::utils::MobiTools;
using vfw::utils::Paster;
using vse::file::FileTools;

namespace {

// A transfer larger than this writes the record file at once, and keeps its partial bytes for the
// next pass when it breaks off.
constexpr uint64_t RECORD_WRITE_THRESHOLD = 1024000;

// Failures after which a partial download is worth continuing: the connection or the body broke
// off. Anything else (a refusal, a wrong range, a bad file) starts the file over next time.
bool brokeOff(const rt::IOErrorEvent& e) {
  switch (e.errorID()) {
    case rt::IOErrorEvent::TRUNCATED:
    case rt::IOErrorEvent::CONNECT:
    case rt::IOErrorEvent::RESET:
    case rt::IOErrorEvent::DNS:
    case rt::IOErrorEvent::TIMEOUT:
      return true;
    default:
      return false;
  }
}

// The number in its shortest decimal form.
std::string num(double v) {
  return rt::numberToString(v);
}

rt::Ref<rt::File> storageFile(const std::string& path) {
  return FileTools::applicationStorageDirectory()->resolvePath(path);
}

// A path an entry may give: plain, relative and not one of the launcher's own files.
bool isContentPath(const std::string& path) {
  return rt::isPlainRelativePath(path) && !center::isLauncherOwnPath(path);
}

// The entry's declared size as a download limit (0: none).
uint64_t sizeLimitOf(const rt::PlainObject& entry) {
  const double size = entry.get("size").toNumber();
  return size >= 1 && size < 1e18 ? static_cast<uint64_t>(size) : 0;
}

bool isCrypto(const rt::PlainObject& entry) {
  return entry.get("crypto").looseEquals(rt::Value(true));
}

}  // namespace

rt::Ref<KELLoaderStarter> KELLoaderStarter::getIns() {
  return vfw::utils::core::Singleton::getInstanceOrCreate<KELLoaderStarter>();
}

void KELLoaderStarter::loaderStart(rt::DisplayObjectContainer& main) {
  loaderMain = rt::ref(&main);
  KelUpdateCenter::removeStaleTemporaries();
  if (MobiTools::isMobi()) {
    if (rt::Stage* stage = main.stage()) {
      stage->setScaleMode(rt::StageScaleMode::ShowAll);
      const int width = rt::SystemInfo::screenResolutionX(),
                height = rt::SystemInfo::screenResolutionY();
      rt::trace(width, height);
      const double authored = static_cast<double>(stage->authoredWidth()) / stage->authoredHeight();
      const double screen = height > 0 ? static_cast<double>(width) / height : authored;
      stage->setAlign(screen >= authored ? rt::StageAlign::Bottom : rt::StageAlign::Left);
    }
  }
  loadArtwork(KelUpdateCenter::getStorageSrcIfExist("ui/kelLoader"));
}

void KELLoaderStarter::loadArtwork(const std::string& src) {
  uiLoader = rt::make<rt::Loader>();
  rt::LoaderInfo& info = uiLoader->contentLoaderInfo();
  info.addEventListener(rt::Event::COMPLETE, rt::Fn([this](rt::Event&) { uiLoadComplete(); }));
  info.addEventListener(rt::IOErrorEvent::IO_ERROR, rt::Fn([this, src](rt::IOErrorEvent& e) {
                          rt::trace("【载入异常】" + src, e.text());
                          // A downloaded artwork module that does not verify is never run; the
                          // package's own copy (signed by the build) serves instead.
                          if (src != "ui/kelLoader") loadArtwork("ui/kelLoader");
                        }));
  uiLoader->load(rt::make<rt::URLRequest>(src));
}

void KELLoaderStarter::uiLoadComplete() {
  rt::trace("【开始更新】");
  uiLoader->contentLoaderInfo().removeAllListeners();
  if (!ui) ui = rt::make<ui::KELLoaderUI>();
  ui->modeWaiting("", "检测更新中...");
  loaderMain->addChild(ui);
  if (!readLocalState()) return;
  auto center = KelUpdateCenter::getIns();
  rt::trace("currentVersion:", center->version);
  ui->modeWaiting("", "检测本地版本...");
  ui->modeWaiting("", "检测本地文件...");

  versionList = rt::make<rt::URLLoader>();
  versionList->addEventListener(rt::Event::COMPLETE,
                                rt::Fn::weak(this, &KELLoaderStarter::versionListComplete));
  versionList->addEventListener(rt::IOErrorEvent::IO_ERROR,
                                rt::Fn::weak(this, &KELLoaderStarter::versionListIOError));
  versionList->load(rt::make<rt::URLRequest>(KelUpdateCenter::updateServer +
                                             "versionList.json?ran=" + num(rt::random())));
  rt::trace("【更新服务器】", KelUpdateCenter::updateServer);
  rt::trace("serverhost:" + KelUpdateCenter::updateServer +
            "versionList.json?ran=" + num(rt::random()));
}

bool KELLoaderStarter::readLocalState() {
  auto damage = KelUpdateCenter::getIns()->readLocalState();
  if (!damage) {
    m_stateDamageSeen = false;
    return true;
  }
  rt::trace("【数据异常】" + damage->file, damage->reason);
  if (!m_stateDamageSeen) {
    m_stateDamageSeen = true;
    askRetryCheck("本地版本数据异常，请重试。[" + damage->file + "]");
    return false;
  }
  // The retry found the same damage: a yes drops the state files and starts over from the
  // package's version, so the player always has a way forward.
  ui->modeYesNo("数据错误", "本地版本数据异常，点击[确定]重置更新。[" + damage->file + "]",
                rt::Fn::weak(this, &KELLoaderStarter::resetLocalState),
                rt::Fn::weak(this, &KELLoaderStarter::exitApp));
  return false;
}

void KELLoaderStarter::resetLocalState(rt::Event&) {
  try {
    KelUpdateCenter::removeStateFiles();
  } catch (const rt::IOError&) {
    askThenExit("删除错误", "无法删除文件。");
    return;
  } catch (const rt::Error&) {
    askThenExit("安全错误", "无法删除文件。");
    return;
  }
  rt::trace("【重置更新】");
  KelUpdateCenter::getIns()->updateFiles = rt::make<rt::PlainObject>();
  m_stateDamageSeen = false;
  uiLoadComplete();
}

void KELLoaderStarter::askRetryCheck(const std::string& content) {
  ui->modeYesNo("数据错误", content, rt::Fn([this](rt::Event&) { uiLoadComplete(); }),
                rt::Fn::weak(this, &KELLoaderStarter::exitApp));
}

void KELLoaderStarter::versionListIOError(rt::IOErrorEvent&) {
  versionList->removeEventListener(rt::Event::COMPLETE,
                                   rt::Fn::weak(this, &KELLoaderStarter::versionListComplete));
  versionList->removeEventListener(rt::IOErrorEvent::IO_ERROR,
                                   rt::Fn::weak(this, &KELLoaderStarter::versionListIOError));
  ui->modeYesNo("网络错误", "链接不到网络，请打开网络后重试。",
                rt::Fn([this](rt::Event&) { uiLoadComplete(); }),
                rt::Fn::weak(this, &KELLoaderStarter::exitApp));
}

void KELLoaderStarter::versionListComplete(rt::Event&) {
  versionList->removeEventListener(rt::Event::COMPLETE,
                                   rt::Fn::weak(this, &KELLoaderStarter::versionListComplete));
  const std::string text = versionList->data().toString();
  rt::trace("【更新列表】", text);
  auto center = KelUpdateCenter::getIns();
  try {
    versionListData = rt::decodeJson(text).as<rt::PlainObject>();
    auto files = versionListData ? versionListData->get("files").as<rt::Array>() : nullptr;
    if (!files || !versionListData->get("ver").isNumber())
      throw rt::SyntaxError("no ver or files member");
    for (const rt::Value& v : *files)
      if (auto entry = v.as<rt::PlainObject>(); !entry || !entry->get("src").isString())
        throw rt::SyntaxError("an entry without src");
    center->versionList = files;
    center->lastVersion = versionListData->get("ver");
  } catch (const rt::Error& e) {
    rt::trace("【数据异常】versionList.json", e.message());
    askRetryCheck("更新列表数据异常，请稍后重试。");
    return;
  }
  rt::trace(center->version, center->buildVersion);
  rt::Value minVer = versionListData->get("minVer");
  if (!minVer.isNullish() && minVer.toNumber() > center->buildVersion) {
    ui->modeYesNo("提示", versionListData->get("minVerDes").toString(),
                  rt::Fn::weak(this, &KELLoaderStarter::forceUpdateHandler),
                  rt::Fn::weak(this, &KELLoaderStarter::forceUpdateHandler));
    return;
  }
  ui->modeWaiting("", "检测新版本...");
  startVersionCheck();
}

void KELLoaderStarter::forceUpdateHandler(const rt::Value&) {
  const std::string& c = KelCenter::channel;
  std::string url = versionListData ? versionListData->get("minVerUrl").toString() : "";
  if (!c.empty() && versionListData && versionListData->has("minVerUrl" + c))
    url = versionListData->get("minVerUrl" + c).toString();
  // Only a web page opens: never a local file, another scheme or a text a browser takes for an
  // option.
  if (!rt::isHttpUrl(url)) {
    rt::trace("【地址异常】" + url);
    return;
  }
  common::utils::Browser::gotoPage(url);
}

void KELLoaderStarter::startVersionCheck() {
  auto center = KelUpdateCenter::getIns();
  curUpdateList = rt::make<rt::Array>();
  fixFlag = 0;
  for (const rt::Value& v : *center->versionList) {
    auto entry = v.as<rt::PlainObject>();
    if (entry && entry->get("ver").toNumber() > center->version) curUpdateList->push(v);
  }
  rt::trace("【当前版本】", center->version);
  for (const rt::Value& v : *curUpdateList) {
    auto entry = v.as<rt::PlainObject>();
    rt::trace("【新文件】", entry->get("src"), "ver" + entry->get("ver").toString());
  }
  if (curUpdateList->empty()) {
    fixComplete();
    return;
  }
  askForFix();
  if (!bg) loadBackground();
}

void KELLoaderStarter::loadBackground() {
  bg = rt::make<rt::Loader>();
  bg->setPicturesOnly(true);
  bg->setX(-40);
  bg->setY(-88);
  bg->setAlpha(0);
  loaderMain->addChildAt(bg, 0);
  bg->contentLoaderInfo().addEventListener(
      rt::Event::COMPLETE, rt::Fn([this](rt::Event&) {
        rt::Tween::to(*bg, 4, {rt::Tween::Property("alpha", 1)},
                      rt::TweenOptions().delay(1).ease(rt::easing::linear));
      }));
  bg->contentLoaderInfo().addEventListener(
      rt::IOErrorEvent::IO_ERROR,
      rt::Fn([](rt::IOErrorEvent& e) { rt::trace("【载入异常】data/gc.jpg", e.text()); }));
  bg->load(rt::make<rt::URLRequest>("data/gc.jpg"));
}

void KELLoaderStarter::askForFix() {
  auto center = KelUpdateCenter::getIns();
  double total = 0;
  for (const rt::Value& v : *curUpdateList)
    total += v.as<rt::PlainObject>()->get("size").toNumber();
  std::string content =
      "本次更新包" +
      Paster::font("(v" + num(center->version) + "→v" + center->lastVersion.toString() + ")",
                   "#aa6633", 18) +
      "大小：" + Paster::font(Paster::byteTrans(total), "#aa6633") + "<br/><br/>是否立即更新？";
  ui->modeYesNo("检测到新的内容", content, rt::Fn::weak(this, &KELLoaderStarter::yesFix),
                rt::Fn::weak(this, &KELLoaderStarter::noFix));
}

void KELLoaderStarter::noFix(rt::Event& e) {
  exitApp(e);
}

void KELLoaderStarter::yesFix(rt::Event&) {
  fixVersion();
}

void KELLoaderStarter::fixVersion() {
  ui->modeWaiting("更新中", "正在检测更新文件...");
  // One connection per download in flight, for this pass only.
  rt::HttpClient& http = rt::HttpClient::of(rt::Runtime::current());
  if (!m_connectionsBeforePass) m_connectionsBeforePass = http.maxHostConnections();
  http.setMaxHostConnections(std::max(1, parallelDownloads));
  m_keptDownloads =
      PartialDownload::keptDownloads(rt::File::storageDirectoryPath() / center::DOWNLOAD_FOLDER);
  m_downloadFolderMade = false;
  fixVersionFileAutoLoad();
}

void KELLoaderStarter::restoreConnectionLimit() {
  if (!m_connectionsBeforePass) return;
  rt::HttpClient::of(rt::Runtime::current()).setMaxHostConnections(*m_connectionsBeforePass);
  m_connectionsBeforePass.reset();
}

std::string KELLoaderStarter::savePathOf(const rt::PlainObject& entry) const {
  const std::string src = entry.get("src").toString();
  if (!isContentPath(src)) return "";
  if (entry.has("name") && !isContentPath(entry.get("name").toString())) return "";
  return isCrypto(entry) ? kelcryptor::KELCryptor::getHashSrc(src) : src;
}

void KELLoaderStarter::fixVersionFileAutoLoad() {
  const size_t n = curUpdateList->length();
  if (static_cast<size_t>(fixFlag) == n) {
    fixVersionComplete();
    return;
  }
  auto entry = curUpdateList->get(fixFlag).as<rt::PlainObject>();
  ui->modeWaiting("更新中",
                  "正在更新文件：" + std::to_string(fixFlag + 1) + "/" + std::to_string(n));
  const std::string src = entry->get("src").toString();
  const std::string savePath = savePathOf(*entry);
  if (savePath.empty()) {
    // A path that could leave the storage folder is never requested or written.
    rt::trace("【路径异常】src:" + src);
    auto refused = rt::make<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, "refused path " + src,
                                              rt::IOErrorEvent::PATH_REFUSED);
    ioError(*refused);
    return;
  }
  finalPath = KelUpdateCenter::updateServer + savePath;
  rt::trace("【准备更新】src:" + src);
  rt::trace("【下载】savepath:" + finalPath);
  if (m_fetches.empty()) startFetch(fixFlag, savePath, KelUpdateCenter::downloadFileOf(savePath));
  fetchAhead();
  Fetch& head = m_fetches.front();
  curFixFile = head.loader;
  if (head.failure) {
    ioError(*head.failure);
    return;
  }
  // Bytes that arrived while an earlier file was the current one: their progress now, and, when
  // the file is whole, its turn.
  if (head.loader->bytesLoaded() > 0 || head.done)
    fixVersionFileProcess(*rt::make<rt::ProgressEvent>(
        rt::ProgressEvent::PROGRESS, head.loader->bytesLoaded(), head.loader->bytesTotal()));
  if (head.done) fixVersionFileAutoLoadComplete(*rt::make<rt::Event>(rt::Event::COMPLETE));
}

void KELLoaderStarter::fetchAhead() {
  const auto failed = [this] {
    return std::any_of(m_fetches.begin(), m_fetches.end(),
                       [](const Fetch& f) { return f.failure; });
  };
  int next = m_fetches.back().index + 1;
  while (m_fetches.size() < static_cast<size_t>(std::max(1, parallelDownloads)) &&
         static_cast<size_t>(next) < curUpdateList->length() && !failed()) {
    // A refused entry, or a second copy of a file in flight, waits for its turn.
    const std::string savePath = savePathOf(*curUpdateList->get(next).as<rt::PlainObject>());
    if (savePath.empty()) return;
    std::filesystem::path partial = KelUpdateCenter::downloadFileOf(savePath);
    if (std::any_of(m_fetches.begin(), m_fetches.end(),
                    [&](const Fetch& f) { return f.partial == partial; }))
      return;
    startFetch(next++, savePath, std::move(partial));
  }
}

void KELLoaderStarter::startFetch(int index, const std::string& savePath,
                                  std::filesystem::path partial) {
  auto entry = curUpdateList->get(index).as<rt::PlainObject>();
  Fetch& fetch = m_fetches.emplace_back();
  fetch.index = index;
  fetch.partial = std::move(partial);
  try {
    // The same file twice in one pass: the earlier copy takes its name before the next arrives.
    if (m_downloads.holds(fetch.partial)) m_downloads.commit();
    if (!m_downloadFolderMade) std::filesystem::create_directories(fetch.partial.parent_path());
    m_downloadFolderMade = true;
  } catch (const std::exception& e) {
    fetch.failure =
        rt::make<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, e.what(), rt::IOErrorEvent::WRITE);
    return;
  }
  fetch.loader = rt::make<rt::URLLoader>();
  fetch.loader->addEventListener(rt::ProgressEvent::PROGRESS,
                                 rt::Fn([this, index](rt::ProgressEvent& e) {
                                   keepValidatorOf(fetchAt(index), e);
                                   if (index == fixFlag) fixVersionFileProcess(e);
                                 }));
  fetch.loader->addEventListener(rt::Event::COMPLETE, rt::Fn([this, index](rt::Event& e) {
                                   fetchAt(index).done = true;
                                   if (index == fixFlag) fixVersionFileAutoLoadComplete(e);
                                 }));
  fetch.loader->addEventListener(
      rt::IOErrorEvent::IO_ERROR,
      rt::Fn([this, index](rt::IOErrorEvent& e) { fetchFailed(index, e); }));
  rt::DownloadTarget target;
  target.file = fetch.partial;
  target.maxBytes = sizeLimitOf(*entry);
  if (m_keptDownloads.contains(fetch.partial)) {
    if (auto resume = PartialDownload::resumable(fetch.partial, target.maxBytes)) {
      target.resumeFrom = resume->bytes;
      target.validator = fetch.keptValidator = resume->validator;
    }
  }
  if (rt::Value sha256 = entry->get("sha256"); sha256.isString()) {
    target.sha256 = sha256.toString();
    std::transform(target.sha256.begin(), target.sha256.end(), target.sha256.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  }
  fetch.loader->download(rt::make<rt::URLRequest>(KelUpdateCenter::updateServer + savePath),
                         target);
}

KELLoaderStarter::Fetch& KELLoaderStarter::fetchAt(int index) {
  return m_fetches.at(static_cast<size_t>(index - m_fetches.front().index));
}

void KELLoaderStarter::keepValidatorOf(Fetch& fetch, const rt::ProgressEvent& e) {
  // A large file keeps the validator of its bytes as they arrive, so that even a kill leaves a
  // download that the next pass continues. Without it the next pass only starts the file over.
  const std::string& validator = fetch.loader->validator();
  if (e.bytesTotal() <= RECORD_WRITE_THRESHOLD || validator.empty() ||
      validator == fetch.keptValidator)
    return;
  try {
    PartialDownload::keepValidator(fetch.partial, validator);
    fetch.keptValidator = validator;
  } catch (const rt::Error&) {
    PartialDownload::forgetValidator(fetch.partial);
  }
}

void KELLoaderStarter::fetchFailed(int index, rt::IOErrorEvent& e) {
  fetchAt(index).failure = rt::make<rt::IOErrorEvent>(e.type(), e.text(), e.errorID());
  // The files after it are not needed any more; those before it finish first, as they would one
  // after another, and the failure counts when its turn comes.
  while (m_fetches.back().index > index) {
    dropFetch(m_fetches.back(), false);
    m_fetches.pop_back();
  }
  if (index == fixFlag) ioError(e);
}

void KELLoaderStarter::dropFetch(Fetch& fetch, bool brokeOffHere) {
  if (fetch.loader) {
    fetch.loader->removeAllListeners();
    fetch.loader->close();
  }
  // A partial download stays for the next pass only when it has its validator and broke off (or
  // was stopped here); anything else starts over.
  const bool resumable = (brokeOffHere || !fetch.failure) && PartialDownload::isKept(fetch.partial);
  if (!m_downloads.holds(fetch.partial) && !(resumable && !fetch.done))
    PartialDownload::remove(fetch.partial);
}

void KELLoaderStarter::fixVersionFileProcess(rt::ProgressEvent& e) {
  const double loaded = static_cast<double>(e.bytesLoaded()),
               total = static_cast<double>(e.bytesTotal());
  const int percent = total > 0 ? static_cast<int>(std::floor(loaded / total * 100)) : 0;
  std::string text =
      "正在更新文件：" + std::to_string(fixFlag + 1) + "/" +
      std::to_string(curUpdateList->length()) + "<br/>" +
      Paster::font(std::to_string(percent) + "%", "#006600", 34, true) + "<br/>" +
      Paster::font(Paster::byteTrans(loaded) + "/" + Paster::byteTrans(total), "#006600", 18);
  ui->modeWaiting("更新中", text);
}

void KELLoaderStarter::fixVersionFileAutoLoadComplete(rt::Event&) {
  auto entry = !m_fetches.empty() && m_fetches.front().index == fixFlag
                   ? curUpdateList->get(fixFlag).as<rt::PlainObject>()
                   : nullptr;
  if (!entry) {
    writeFailed(rt::IOError("no update entry for the download", 2032));
    return;
  }
  Fetch head = std::move(m_fetches.front());
  m_fetches.pop_front();
  head.loader->removeAllListeners();
  const std::string savePath = savePathOf(*entry);
  finalPath = savePath;
  if (!head.keptValidator.empty()) PartialDownload::forgetValidator(head.partial);
  try {
    m_downloads.adopt(head.partial, rt::File::storageDirectoryPath() / savePath);
  } catch (const rt::Error& e) {
    PartialDownload::remove(head.partial);
    writeFailed(e);
    return;
  }
  rt::trace("【下载完毕】savepath:" + savePath);
  auto center = KelUpdateCenter::getIns();
  const std::string key =
      entry->has("name") ? entry->get("name").toString() : entry->get("src").toString();
  auto record = rt::PlainObject::of({{"src", entry->get("src")}, {"ver", entry->get("ver")}});
  if (entry->has("type")) record->set("type", entry->get("type"));
  center->updateFiles->set(key, rt::Value(record));
  rt::trace("【标记】" + key + ":" + entry->get("src").toString());
  if (head.loader->bytesTotal() > RECORD_WRITE_THRESHOLD) {
    try {
      saveRecordFile();
    } catch (const rt::Error& e) {
      writeFailed(e);
      return;
    }
  }
  ++fixFlag;
  fixVersionFileAutoLoad();
}

void KELLoaderStarter::saveRecordFile() {
  m_downloads.commit();
  KelUpdateCenter::getIns()->saveRecordFile();
}

void KELLoaderStarter::writeFailed(const rt::Error& e) {
  auto failed = rt::make<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, e.message(), e.errorID());
  ioError(*failed);
}

void KELLoaderStarter::ioError(rt::IOErrorEvent& e) {
  // The pass ends here; the files fetched so far are kept, as they would be when each arrived.
  // The current file's partial download goes unless it broke off with its validator kept; the
  // others in flight stop, and keep theirs when they have a validator.
  // A failure that arrived before its turn belongs to one of those downloads: it is read first.
  const std::string content =
      "无法完成更新，请重新进入游戏。[" + std::to_string(e.errorID()) + ":" + e.type() + "]";
  for (Fetch& fetch : m_fetches) dropFetch(fetch, fetch.index == fixFlag && brokeOff(e));
  m_fetches.clear();
  restoreConnectionLimit();
  try {
    m_downloads.commit();
  } catch (const rt::Error&) {
    m_downloads.discard();
  }
  askThenExit("错误", content);
}

void KELLoaderStarter::fixVersionComplete() {
  restoreConnectionLimit();
  auto center = KelUpdateCenter::getIns();
  center->version = center->lastVersion.toNumber();
  try {
    // The record before the version: an interrupted finish leaves the old version, so the next run
    // fetches the pass again, never a new version whose files the record does not list.
    saveRecordFile();
    center->saveVersionFile(center->lastVersion);
  } catch (const rt::Error& e) {
    writeFailed(e);
    return;
  }
  // Partial downloads that an earlier pass left and this one did not need go with it.
  std::error_code ignored;
  std::filesystem::remove_all(rt::File::storageDirectoryPath() / center::DOWNLOAD_FOLDER, ignored);
  ui->modeWaiting("", "更新完毕");
  startVersionCheck();
}

void KELLoaderStarter::fixComplete() {
  if (KelCenter::platform == KelCenter::PLATFORM_IOS) {
    iosStart();
    return;
  }
  const std::string src = KelUpdateCenter::getStorageSrcIfExist("KELMain.app");
  ui->modeWaiting("", "载入中..");
  mainByteLoader = rt::make<rt::URLLoader>();
  mainByteLoader->setDataFormat(rt::URLLoader::DataFormat::Binary);
  mainByteLoader->addEventListener(rt::Event::COMPLETE, rt::Fn([this](rt::Event&) {
                                     m_mainBytes = mainByteLoader->data().as<rt::ByteArray>();
                                     mainByteLoadComplete();
                                   }));
  mainByteLoader->load(rt::make<rt::URLRequest>(src));
}

void KELLoaderStarter::mainByteLoadComplete() {
  if (mainLoader) mainLoader->unloadAndStop();
  ui->modeWaiting("", "载入中...");
  mainByteLoader->removeAllListeners();
  if (!m_mainBytes) {
    mainError(
        *rt::make<rt::IOErrorEvent>(rt::IOErrorEvent::IO_ERROR, "KELMain.app: no bytes", 2032));
    return;
  }
  mainLoader = rt::make<rt::Loader>();
  rt::LoaderInfo& info = mainLoader->contentLoaderInfo();
  info.addEventListener(rt::Event::COMPLETE, rt::Fn([this](rt::Event&) { mainComplete(); }));
  info.addEventListener(rt::IOErrorEvent::IO_ERROR,
                        rt::Fn::weak(this, &KELLoaderStarter::mainError));
  mainLoader->loadBytes(*m_mainBytes, "KELMain.app");
}

void KELLoaderStarter::mainError(const rt::IOErrorEvent& e) {
  ++mainErrorCount;
  if (mainErrorCount < 5) {
    ui->modeYesNo("提示",
                  "载入异常，请检查网络并重试。(" + std::to_string(mainErrorCount) + ")[" +
                      e.toString() + "]",
                  rt::Fn([this](rt::Event&) { mainByteLoadComplete(); }),
                  rt::Fn::weak(this, &KELLoaderStarter::exitApp));
  } else {
    ui->modeYesNo("提示", "更新数据异常，点击[确定]重置更新。",
                  rt::Fn::weak(this, &KELLoaderStarter::resetUpdate),
                  rt::Fn::weak(this, &KELLoaderStarter::exitApp));
  }
}

void KELLoaderStarter::resetUpdate(rt::Event&) {
  try {
    storageFile(std::string(center::VERSION_FILE))->deleteFile();
  } catch (const rt::IOError&) {
    askThenExit("删除错误", "无法删除文件。");
    return;
  } catch (const rt::Error&) {
    askThenExit("安全错误", "无法删除文件。");
    return;
  }
  askThenExit("提示", "已重置版本，请重新运行游戏。");
}

void KELLoaderStarter::tearDownScreen() {
  if (ui && ui->parent()) ui->parent()->removeChild(*ui);
  if (bg) {
    rt::Tween::killTweensOf(*bg);
    if (bg->parent()) bg->parent()->removeChild(*bg);
    bg->close();
    bg->unload();
    bg = nullptr;
  }
  if (ui) ui->dispose();
  ui = nullptr;
}

void KELLoaderStarter::mainComplete() {
  mainLoader->contentLoaderInfo().removeAllListeners();
  tearDownScreen();
  rt::DisplayObject* root = mainLoader->content();
  if (root && loaderMain) loaderMain->addChild(rt::ref(root));
  loaderMain = nullptr;
}

void KELLoaderStarter::iosStart() {
  tearDownScreen();
  auto ane = kelane::KelAne();
  rt::Value root = ane ? ane->getMain() : rt::Value();
  if (auto object = root.as<rt::DisplayObject>(); object && loaderMain)
    loaderMain->addChild(object);
  loaderMain = nullptr;
}

void KELLoaderStarter::askThenExit(const std::string& title, const std::string& content) {
  ui->modeYesNo(title, content, rt::Fn::weak(this, &KELLoaderStarter::exitApp),
                rt::Fn::weak(this, &KELLoaderStarter::exitApp));
}

void KELLoaderStarter::exitApp(rt::Event&) {
  MobiTools::getIns()->exit();
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<KELLoaderStarter>()
        .base<rt::EventDispatcher>()
        .field("fixFlag", &KELLoaderStarter::fixFlag)
        .field("finalPath", &KELLoaderStarter::finalPath)
        .field("mainErrorCount", &KELLoaderStarter::mainErrorCount);
}

}  // namespace kelloader
