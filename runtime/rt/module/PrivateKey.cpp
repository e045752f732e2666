#include "rt/module/PrivateKey.h"

#include <openssl/pem.h>

#include "rt/core/Error.h"
#include "rt/module/OpenSslSupport.h"

namespace rt {

PrivateKey::PrivateKey(EVP_PKEY* key) : m_key(key, EVP_PKEY_free) {}

PrivateKey PrivateKey::generate() {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  if (!key) throw IOError("Cannot generate a key: " + openssl::lastError("no random source"));
  return PrivateKey(key);
}

PrivateKey PrivateKey::fromPem(std::string_view pem) {
  openssl::Bio bio = openssl::readBio(pem);
  openssl::Pkey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
    throw IOError("Not an Ed25519 private key: " + openssl::lastError("wrong key type"));
  return PrivateKey(key.release());
}

PrivateKey PrivateKey::fromPemFile(const std::string& path) {
  try {
    return fromPem(openssl::readKeyFile(path));
  } catch (const IOError& e) {
    throw IOError(path + ": " + e.message());
  }
}

std::string PrivateKey::toPem() const {
  openssl::Bio bio(BIO_new(BIO_s_mem()));
  if (!bio ||
      PEM_write_bio_PrivateKey(bio.get(), m_key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    throw IOError("Cannot write private key: " + openssl::lastError("out of memory"));
  return openssl::bioText(bio.get());
}

PublicKey PrivateKey::publicKey() const {
  PublicKey::Raw raw{};
  size_t size = raw.size();
  if (EVP_PKEY_get_raw_public_key(m_key.get(), raw.data(), &size) != 1)
    throw IOError("Cannot read the public half of a key: " + openssl::lastError("unknown"));
  return PublicKey(raw);
}

std::vector<uint8_t> PrivateKey::sign(std::span<const uint8_t> message) const {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::vector<uint8_t> signature(64);
  size_t size = signature.size();
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, m_key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), signature.data(), &size, message.data(), message.size()) != 1)
    throw IOError("Cannot sign: " + openssl::lastError("unknown"));
  signature.resize(size);
  return signature;
}

}  // namespace rt
