// The publisher's signature of a module file: a block of 92 bytes appended to the shared object.
//
//   offset  size  content
//        0     8  magic "KELSIG01"
//        8     8  key id: the first 8 bytes of SHA-256 of the signer's raw 32-byte Ed25519 public
//        key
//       16    64  Ed25519 signature of every byte of the file before the block
//       80     4  length of the block (92), unsigned little-endian
//       84     8  magic "KELSIG01" again
//
// The dynamic loader ignores bytes after the object's last section, so a signed file still loads
// as a plain shared object; the module loader hands it only the bytes before the block. A file
// is trusted when its block is whole, its key id names one of the trusted keys and that key
// verifies the signature.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "rt/module/PrivateKey.h"
#include "rt/module/PublicKey.h"

namespace rt {

class ModuleSignature {
 public:
  static constexpr size_t kBlockSize = 92;
  static constexpr std::string_view kMagic = "KELSIG01";

  enum class Status { Valid, Unsigned, Damaged, UnknownKey, Mismatch };
  struct Check {
    Status status;
    std::span<const uint8_t> payload;  // the bytes before the block (all bytes when unsigned)
    PublicKey::Id keyId;               // as the block names it; zero when unsigned or damaged
  };

  // `file` with a signature block by `key` appended; a block already at its end is replaced.
  static std::vector<uint8_t> sign(std::span<const uint8_t> file, const PrivateKey& key);
  // Checks the block at the end of `file` against `trusted`.
  static Check check(std::span<const uint8_t> file, std::span<const PublicKey> trusted);
  // The payload of a trusted file; throws IOError naming `what` and the reason otherwise.
  static std::span<const uint8_t> verify(std::span<const uint8_t> file,
                                         std::span<const PublicKey> trusted, std::string_view what);
  // The bytes before a trailing signature block (all of `file` when it has none).
  static std::span<const uint8_t> payload(std::span<const uint8_t> file);
};

}  // namespace rt
