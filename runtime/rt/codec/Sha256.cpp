/*
 * Computes SHA-256 through OpenSSL's EVP interface. The constructor starts the computation in a
 * context that the object owns, update and updateFromFile feed it in call order, and hexDigest
 * finishes it. OpenSSL failures throw, while a file that cannot be read far enough gives false.
 */
#include "rt/codec/Sha256.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "rt/codec/Digest.h"
#include "rt/core/Error.h"

namespace rt {

void Sha256::FreeContext::operator()(evp_md_ctx_st* ctx) const {
  EVP_MD_CTX_free(ctx);
}

Sha256::Sha256() : m_ctx(EVP_MD_CTX_new()) {
  // Fetched from its provider once: finding it again for every digest costs more than digesting
  // a small file.
  static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  if (!m_ctx || !sha256 || EVP_DigestInit_ex(m_ctx.get(), sha256, nullptr) != 1)
    throw Error("SHA-256: cannot start a digest");
}

Sha256::~Sha256() = default;

void Sha256::update(std::span<const uint8_t> bytes) {
  if (EVP_DigestUpdate(m_ctx.get(), bytes.data(), bytes.size()) != 1)
    throw Error("SHA-256: digest failed");
}

bool Sha256::updateFromFile(const std::filesystem::path& file, uint64_t bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<uint8_t> buffer(1 << 20);
  while (bytes > 0) {
    const ssize_t n = ::read(fd, buffer.data(), std::min<uint64_t>(buffer.size(), bytes));
    // A read interrupted by a signal has consumed nothing and is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    // End of file and read errors both stop here with `bytes` above zero, hence the false result.
    // The pieces already read remain in the digest, so it no longer stands for the intended
    // content.
    if (n <= 0) break;
    update(std::span(buffer.data(), static_cast<size_t>(n)));
    bytes -= static_cast<uint64_t>(n);
  }
  ::close(fd);
  return bytes == 0;
}

std::string Sha256::hexDigest() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_DigestFinal_ex(m_ctx.get(), digest, &size) != 1) throw Error("SHA-256: digest failed");
  return hexText(std::span(digest, size));
}

std::string Sha256::hexOf(std::span<const uint8_t> bytes) {
  Sha256 digest;
  digest.update(bytes);
  return digest.hexDigest();
}

}  // namespace rt
