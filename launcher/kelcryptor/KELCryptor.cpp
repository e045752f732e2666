#include "kelcryptor/KELCryptor.h"

#include "kelloader/center/KelUpdateCenter.h"
#include "rt/codec/HashedName.h"
#include "rt/core/ClassBuilder.h"
#include "rt/io/File.h"
#include "vse/file/FileTools.h"

namespace kelcryptor {

using kelloader::center::KelUpdateCenter;

std::string KELCryptor::getHashSrc(const std::string& src) {
  const std::string& prefix = KelUpdateCenter::updateLocalSrcPrefix;
  if (src.starts_with(prefix)) return prefix + rt::hashedName(src.substr(prefix.size()));
  return rt::hashedName(src);
}

rt::Ref<rt::ByteArray> KELCryptor::getHashSrcBytes(const std::string& path) {
  std::string hashed = getHashSrc(!path.empty() && path.front() == '/' ? path.substr(1) : path);
  auto file = hashed.starts_with(KelUpdateCenter::updateLocalSrcPrefix)
                  ? rt::make<rt::File>(hashed)
                  : vse::file::FileTools::applicationDirectory()->resolvePath(hashed);
  if (!file->exists()) return nullptr;
  return vse::file::FileTools::readFileBytes(*file);
}

namespace {
const rt::ClassRegistration registration =
    rt::describe<KELCryptor>().base<vfw::utils::core::Singleton>();
}

}  // namespace kelcryptor
