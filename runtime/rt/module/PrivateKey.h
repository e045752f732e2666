// An Ed25519 private key of a module publisher: generated, kept in a PEM file (PKCS#8,
// "-----BEGIN PRIVATE KEY-----"), and used to sign module files.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rt/module/PublicKey.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace rt {

class PrivateKey {
 public:
  // A new random key.
  static PrivateKey generate();
  // Reads a PEM private key; throws IOError when the text is not an Ed25519 private key.
  static PrivateKey fromPem(std::string_view pem);
  // Reads a PEM file; throws IOError when it cannot be read or holds no Ed25519 private key.
  static PrivateKey fromPemFile(const std::string& path);

  std::string toPem() const;
  PublicKey publicKey() const;
  // The 64-byte Ed25519 signature of `message`.
  std::vector<uint8_t> sign(std::span<const uint8_t> message) const;

 private:
  explicit PrivateKey(EVP_PKEY* key);
  std::shared_ptr<EVP_PKEY> m_key;
};

}  // namespace rt
