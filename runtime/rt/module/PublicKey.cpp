#include "rt/module/PublicKey.h"

#include <openssl/pem.h>
#include <openssl/sha.h>

#include <algorithm>

#include "rt/core/Error.h"
#include "rt/module/OpenSslSupport.h"

namespace rt {

namespace {
openssl::Pkey toPkey(const PublicKey::Raw& raw) {
  return openssl::Pkey(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()));
}
}  // namespace

std::string toHex(std::span<const uint8_t> bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

PublicKey::PublicKey(const Raw& raw) : m_raw(raw) {
  uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256(m_raw.data(), m_raw.size(), digest);
  std::copy_n(digest, m_id.size(), m_id.begin());
}

PublicKey PublicKey::fromPem(std::string_view pem) {
  openssl::Bio bio = openssl::readBio(pem);
  openssl::Pkey key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  Raw raw{};
  size_t size = raw.size();
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519 ||
      EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &size) != 1 || size != raw.size())
    throw IOError("Not an Ed25519 public key: " + openssl::lastError("wrong key type"));
  return PublicKey(raw);
}

PublicKey PublicKey::fromPemFile(const std::string& path) {
  try {
    return fromPem(openssl::readKeyFile(path));
  } catch (const IOError& e) {
    throw IOError(path + ": " + e.message());
  }
}

std::string PublicKey::idHex() const {
  return toHex(m_id);
}

std::string PublicKey::toPem() const {
  openssl::Pkey key = toPkey(m_raw);
  openssl::Bio bio(BIO_new(BIO_s_mem()));
  if (!key || !bio || PEM_write_bio_PUBKEY(bio.get(), key.get()) != 1)
    throw IOError("Cannot write public key: " + openssl::lastError("out of memory"));
  return openssl::bioText(bio.get());
}

bool PublicKey::verifies(std::span<const uint8_t> message,
                         std::span<const uint8_t> signature) const {
  openssl::Pkey key = toPkey(m_raw);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  bool ok = key && ctx &&
            EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
            EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(),
                             message.size()) == 1;
  openssl::lastError("");  // a failed check leaves an entry in the queue
  return ok;
}

}  // namespace rt
