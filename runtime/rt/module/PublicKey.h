// An Ed25519 public key that module signatures are checked against, with its key id: the first
// 8 bytes of the SHA-256 digest of the raw 32-byte key. Keys are kept in PEM files
// (SubjectPublicKeyInfo, "-----BEGIN PUBLIC KEY-----").
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace rt {

class PublicKey {
 public:
  using Raw = std::array<uint8_t, 32>;
  using Id = std::array<uint8_t, 8>;

  explicit PublicKey(const Raw& raw);

  // Reads a PEM public key; throws IOError when the text is not an Ed25519 public key.
  static PublicKey fromPem(std::string_view pem);
  // Reads a PEM file; throws IOError when it cannot be read or holds no Ed25519 public key.
  static PublicKey fromPemFile(const std::string& path);

  const Raw& raw() const { return m_raw; }
  const Id& id() const { return m_id; }
  // The key id in lower-case hex, as messages show it.
  std::string idHex() const;
  std::string toPem() const;

  // True when `signature` is this key's Ed25519 signature of `message`.
  bool verifies(std::span<const uint8_t> message, std::span<const uint8_t> signature) const;

  bool operator==(const PublicKey& other) const { return m_raw == other.m_raw; }

 private:
  Raw m_raw;
  Id m_id;
};

// Lower-case hex of a byte string.
std::string toHex(std::span<const uint8_t> bytes);

}  // namespace rt
