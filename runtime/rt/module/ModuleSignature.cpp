/*
 * Writes, finds and checks the signature block at the end of a module file. sign appends the block
 * field by field, and check reads it back through the fixed offsets below, so the two must change
 * together. Both locate an existing block by its closing magic, through trailingBlock, and so
 * agree on where the contents end. verify turns the outcome of check into the payload or an
 * IOError. Payloads are views into the caller's bytes, which must outlive them.
 */
#include "rt/module/ModuleSignature.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "rt/core/Error.h"

namespace rt {

namespace {

// Offsets count from the start of the block: key id from 8, signature from 16 to 79, length from
// 80 to 83, closing magic from 84.
constexpr size_t kKeyIdAt = 8;
constexpr size_t kSignatureAt = 16;
constexpr size_t kSignatureSize = 64;
constexpr size_t kLengthAt = 80;
constexpr size_t kTrailerAt = 84;

// The comparison does no bounds check, so the caller must pass at least as many bytes as the magic
// has.
bool hasMagic(std::span<const uint8_t> bytes) {
  return std::memcmp(bytes.data(), ModuleSignature::kMagic.data(),
                     ModuleSignature::kMagic.size()) == 0;
}

uint32_t readLength(std::span<const uint8_t> bytes) {
  // Lowest byte first: the bytes 2, 1, 0, 0 give 258.
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

// The block at the end of `file` when the closing magic is there; empty otherwise.
std::span<const uint8_t> trailingBlock(std::span<const uint8_t> file) {
  if (file.size() < ModuleSignature::kBlockSize) return {};
  auto block = file.last(ModuleSignature::kBlockSize);
  return hasMagic(block.subspan(kTrailerAt)) ? block : std::span<const uint8_t>{};
}

}  // namespace

std::span<const uint8_t> ModuleSignature::payload(std::span<const uint8_t> file) {
  return trailingBlock(file).empty() ? file : file.first(file.size() - kBlockSize);
}

std::vector<uint8_t> ModuleSignature::sign(std::span<const uint8_t> file, const PrivateKey& key) {
  // An existing block is left out, so signing again replaces the signature instead of stacking a
  // second one.
  std::span<const uint8_t> body = payload(file);
  std::vector<uint8_t> signature = key.sign(body);
  PublicKey::Id id = key.publicKey().id();

  std::vector<uint8_t> out(body.begin(), body.end());
  out.reserve(body.size() + kBlockSize);
  out.insert(out.end(), kMagic.begin(), kMagic.end());
  out.insert(out.end(), id.begin(), id.end());
  out.insert(out.end(), signature.begin(), signature.end());
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>(kBlockSize >> shift));
  out.insert(out.end(), kMagic.begin(), kMagic.end());
  return out;
}

ModuleSignature::Check ModuleSignature::check(std::span<const uint8_t> file,
                                              std::span<const PublicKey> trusted) {
  Check result{Status::Unsigned, file, {}};
  std::span<const uint8_t> block = trailingBlock(file);
  if (block.empty()) return result;
  result.payload = file.first(file.size() - kBlockSize);
  // The closing magic has matched by now, so a wrong opening magic or length means a broken block,
  // not an unsigned file.
  if (!hasMagic(block) || readLength(block.subspan(kLengthAt, 4)) != kBlockSize) {
    result.status = Status::Damaged;
    return result;
  }
  std::copy_n(block.begin() + kKeyIdAt, result.keyId.size(), result.keyId.begin());
  // Only the first trusted key with this id is tried.
  auto key = std::find_if(trusted.begin(), trusted.end(),
                          [&](const PublicKey& k) { return k.id() == result.keyId; });
  if (key == trusted.end())
    result.status = Status::UnknownKey;
  else
    result.status = key->verifies(result.payload, block.subspan(kSignatureAt, kSignatureSize))
                        ? Status::Valid
                        : Status::Mismatch;
  return result;
}

std::span<const uint8_t> ModuleSignature::verify(std::span<const uint8_t> file,
                                                 std::span<const PublicKey> trusted,
                                                 std::string_view what) {
  Check c = check(file, trusted);
  std::string prefix = std::string(what) + ": ";
  switch (c.status) {
    case Status::Valid:
      return c.payload;
    case Status::Unsigned:
      throw IOError(prefix + "not signed");
    case Status::Damaged:
      throw IOError(prefix + "damaged signature block");
    case Status::UnknownKey:
      throw IOError(prefix + "signed by an unknown key " + toHex(c.keyId) +
                    (trusted.empty() ? " (no trusted keys are configured)" : ""));
    case Status::Mismatch:
      break;
  }
  throw IOError(prefix + "signature does not match the contents (changed after signing)");
}

}  // namespace rt
