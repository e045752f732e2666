// Hashed names of protected content files: "codes/" + the MD5 of the path's UTF-8 bytes, as 32
// lower-case hexadecimal digits.
#pragma once

#include <string>

#include "rt/core/ByteArray.h"
#include "vfw/utils/core/Singleton.h"

namespace kelcryptor {

class KELCryptor : public vfw::utils::core::Singleton {
 public:
  // "codes/" + hashed name of src; a leading "app-storage:/" is kept in front of the result and
  // not hashed. The path is hashed exactly as given (a leading "/" included).
  static std::string getHashSrc(const std::string& src);
  // The bytes of the hashed file of `path` (one leading "/" dropped first): the storage file for
  // a storage URL, else the package file; null when that file does not exist.
  static rt::Ref<rt::ByteArray> getHashSrcBytes(const std::string& path);
};

}  // namespace kelcryptor
