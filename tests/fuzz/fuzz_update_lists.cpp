// What an update server and the storage's state files control in the update flow, on arbitrary
// text: the input is a version list, then after a NUL byte a record file. Both are read as the
// flow reads them, the entries newer than the installed version are summed for the download
// question, and the records serve the path rules. Nothing may crash, hang or leak; a plain
// relative path never leads out of the folder it is resolved against, and every protected or
// stored name the rules give stays inside the storage or package folders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kelcryptor/KELCryptor.h"
#include "kelloader/center/KelUpdateCenter.h"
#include "rt/codec/Json.h"
#include "rt/core/Array.h"
#include "rt/core/Error.h"
#include "rt/core/PlainObject.h"
#include "rt/io/RelativePath.h"
#include "vfw/utils/Paster.h"
#include "vfw/utils/core/Singleton.h"

using kelcryptor::KELCryptor;
using kelloader::center::KelUpdateCenter;

namespace {

rt::Ref<rt::PlainObject> readObject(std::string_view text) {
  try {
    return rt::decodeJson(text).as<rt::PlainObject>();
  } catch (const rt::SyntaxError&) {
    return nullptr;
  }
}

// A plain relative path has no part that climbs out of its folder.
void checkPlain(const std::string& path) {
  if (!rt::isPlainRelativePath(path)) return;
  if (path.front() == '/' || path.find('\\') != std::string::npos) std::abort();
  for (size_t from = 0; from <= path.size();) {
    const size_t end = std::min(path.find('/', from), path.size());
    const std::string_view part(path.data() + from, end - from);
    if (part.empty() || part == "." || part == "..") std::abort();
    from = end + 1;
  }
}

// A protected name is "codes/" and 32 hexadecimal digits, after the storage prefix if any.
void checkHashed(const std::string& src) {
  std::string hashed = KELCryptor::getHashSrc(src);
  if (hashed.starts_with(KelUpdateCenter::updateLocalSrcPrefix))
    hashed.erase(0, KelUpdateCenter::updateLocalSrcPrefix.size());
  if (hashed.size() != 6 + 32 || !hashed.starts_with("codes/")) std::abort();
  if (hashed.find_first_not_of("0123456789abcdef", 6) != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string_view listText = input.substr(0, split);
  const std::string_view recordText =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);

  auto center = KelUpdateCenter::getIns();
  center->version = 1;
  if (auto list = readObject(listText)) {
    auto files = list->get("files").as<rt::Array>();
    if (files && list->get("ver").isNumber()) {
      double total = 0;
      for (const rt::Value& v : *files) {
        auto entry = v.as<rt::PlainObject>();
        if (!entry || !(entry->get("ver").toNumber() > center->version)) continue;
        total += entry->get("size").toNumber();
        const std::string src = entry->get("src").toString();
        checkPlain(src);
        checkHashed(src);
      }
      vfw::utils::Paster::byteTrans(total);
      list->get("minVerDes").toString();
    }
  }
  if (auto record = readObject(recordText)) {
    if (auto map = record->get("files").as<rt::PlainObject>()) {
      center->updateFiles = map;
      for (const auto& [key, value] : map->members()) {
        const std::string name(key);
        const std::string path = KelUpdateCenter::getUpdateSrc(name);
        KelUpdateCenter::checkSrc(name);
        checkHashed(path);
        checkPlain(name);
      }
      for (const auto& [key, value] : center->getConfigSrcHackLib()->members())
        if (!value.toString().starts_with(KelUpdateCenter::updateLocalSrcPrefix)) std::abort();
    }
  }
  center = nullptr;
  vfw::utils::core::Singleton::removeAll();
  return 0;
}
