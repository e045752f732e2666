#include "rt/module/OpenSslSupport.h"

#include <openssl/err.h>

#include <cstdint>
#include <vector>

#include "rt/core/Error.h"
#include "rt/io/WholeFile.h"

namespace rt::openssl {

Bio readBio(std::string_view text) {
  return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
}

std::string bioText(BIO* bio) {
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  return std::string(data, static_cast<size_t>(size));
}

std::string lastError(const char* fallback) {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return fallback;
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

std::string readKeyFile(const std::string& path) {
  const std::vector<uint8_t> bytes = readWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace rt::openssl
