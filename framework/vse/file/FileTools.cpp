/*
 * Reads, writes, lists, copies and deletes local files through rt::File handles. Text and pictures
 * pick their destination through one helper, and objects are turned into JSON and then follow the
 * text path. Errors pass through to the caller except in removeFile, which turns them into a
 * dialog or, failing that, a trace line. The one piece of state used here is the backup counter,
 * which goes into each backup's name.
 */
#include "vse/file/FileTools.h"

#include "common/utils/Alert.h"
#include "common/utils/MobiTools.h"
#include "rt/codec/ImageCodec.h"
#include "rt/core/Date.h"
#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "vfw/utils/Paster.h"
#include "vfw/utils/json/Json.h"

namespace vse::file {

namespace {
// A view, not a copy: `text` must outlive the span. The length comes from size(), so embedded zero
// bytes are kept.
std::span<const uint8_t> utf8Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The file a save goes to: `filePath` inside a folder, else the handle itself.
rt::Ref<rt::File> saveTarget(const rt::File& positionOrFile, const std::string& filePath) {
  // Resolving "." keeps the handle's own path, so `filePath` is ignored for a file: the folder /a
  // with "b.txt" gives /a/b.txt, while /a/c.txt stays as it is.
  return positionOrFile.resolvePath(positionOrFile.isDirectory() ? filePath : ".");
}

// The one-button dialog; when none can be shown (no pop-up stack, no skin), the trace log.
void reportToPlayer(const std::string& title, const std::string& content) {
  try {
    common::utils::Alert::yes(title, content);
    return;
  } catch (const std::exception& e) {
    rt::trace("[FileTools]", "cannot show a dialog:", e.what());
  }
  // Reached only when the dialog threw, since success returns above.
  rt::trace("[FileTools]", title, content);
}

rt::Ref<rt::File> platformOrNative(rt::Ref<rt::File> handle) {
  return common::utils::MobiTools::isMobi() ? handle : FileTools::fullPath(*handle);
}
}  // namespace

std::string FileTools::readFileText(const rt::File& file) {
  return rt::ByteArray(file.readBytes()).toString();
}

rt::Ref<rt::ByteArray> FileTools::readFileBytes(const rt::File& file) {
  return rt::make<rt::ByteArray>(file.readBytes());
}

rt::Value FileTools::readFileObject(const rt::File& file) {
  return vfw::utils::json::Json::decode(readFileText(file));
}

void FileTools::silentSaveTextFile(const rt::File& positionOrFile, const std::string& data,
                                   const std::string& filePath) {
  saveTarget(positionOrFile, filePath)->write(utf8Bytes(data));
}

void FileTools::silentSaveBytes(const rt::File& file, const rt::ByteArray& data) {
  file.write(data.bytes());
}

void FileTools::silentSaveObject(const rt::File& positionOrFile, const rt::Value& data,
                                 const std::string& filePath) {
  silentSaveTextFile(positionOrFile, vfw::utils::json::Json::encode(data), filePath);
}

void FileTools::silentSavePNGFile(const rt::File& positionOrFile, const rt::BitmapData& bitmapdata,
                                  const std::string& filePath) {
  saveTarget(positionOrFile, filePath)->write(rt::encodePng(bitmapdata.toImage()));
}

rt::Ref<rt::File> FileTools::silentSaveDirector(const rt::File& positionOrDirector,
                                                const std::string& directorName) {
  // An empty name resolves to the folder itself, which is then created if missing.
  rt::Ref<rt::File> dir = positionOrDirector.resolvePath(directorName.empty() ? "." : directorName);
  dir->createDirectory();
  return dir;
}

rt::Ref<rt::File> FileTools::fullPath(const rt::File& file) {
  return rt::make<rt::File>(file.nativePath());
}

std::vector<rt::Ref<rt::File>> FileTools::findAllFile(const rt::File& file) {
  std::vector<rt::Ref<rt::File>> out;
  for (const rt::Ref<rt::File>& entry : file.getDirectoryListing()) {
    if (entry->isDirectory()) {
      // Files of a subfolder take its place in the listing: a.txt, sub (holding b.txt), c.txt
      // gives a.txt, b.txt, c.txt. An empty folder adds nothing.
      std::vector<rt::Ref<rt::File>> inner = findAllFile(*entry);
      out.insert(out.end(), inner.begin(), inner.end());
    } else {
      out.push_back(entry);
    }
  }
  return out;
}

bool FileTools::containsFile(const rt::File& parent, const rt::File& child) {
  // An empty relative path counts as not contained.
  return !parent.getRelativePath(child).empty();
}

void FileTools::bakFile(const rt::File& file, const std::string& root, const std::string& pre) {
  std::string name = file.name();
  if (!pre.empty()) name += "." + pre;
  // With `pre` "v1" and a count of 3, map.json becomes map.json.v1.bak_, the time, then _3. The
  // count keeps backups made within the same minute of one run apart.
  name += ".bak_" + vfw::utils::Paster::timestampFormat(rt::Date::now() / 1000, "yy_MM_dd_hh_mm") +
          "_" + std::to_string(autoBakCount);
  // `root` is joined as plain text and must end with a separator: "/data/" works, but "/data"
  // would give "/dataautoBackupFiles/".
  file.copyTo(*rt::make<rt::File>(root + "autoBackupFiles/" + name), true);
  // Counted after the copy, so a copy that throws leaves the number free for the next backup.
  ++autoBakCount;
}

rt::Ref<rt::File> FileTools::applicationDirectory() {
  return platformOrNative(rt::File::applicationDirectory());
}

rt::Ref<rt::File> FileTools::applicationStorageDirectory() {
  return platformOrNative(rt::File::applicationStorageDirectory());
}

rt::Ref<rt::File> FileTools::desktopDirectory() {
  return rt::File::desktopDirectory();
}
rt::Ref<rt::File> FileTools::documentsDirectory() {
  return rt::File::documentsDirectory();
}
rt::Ref<rt::File> FileTools::userDirectory() {
  return rt::File::userDirectory();
}

void FileTools::removeFile(const rt::File& file) {
  try {
    file.deleteFile();
  } catch (const rt::IOError& e) {
    reportToPlayer("删除错误", "无法删除文件" + file.name() + "：" + e.message());
  } catch (const std::exception&) {
    reportToPlayer("安全错误", "无法删除文件[" + file.nativePath() + "]。");
  }
}

}  // namespace vse::file
