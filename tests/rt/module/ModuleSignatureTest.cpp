/*
 * Signs byte strings and checks the result, then writes and rereads the keys used for it. Signing
 * appends a fixed-size block; check() reports a status, while verify() returns the content without
 * the block or throws IOError. Keys are generated anew in each test, so nothing depends on a
 * stored key.
 */
#include "rt/module/ModuleSignature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rt/core/Error.h"

namespace rt {
namespace {

std::vector<uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(ModuleSignature, BlockLayoutAndReplacement) {
  PrivateKey key = PrivateKey::generate();
  std::vector<uint8_t> file = bytesOf("a shared object");
  std::vector<uint8_t> signedFile = ModuleSignature::sign(file, key);
  ASSERT_EQ(signedFile.size(), file.size() + ModuleSignature::kBlockSize);
  std::string block(signedFile.end() - ModuleSignature::kBlockSize, signedFile.end());
  EXPECT_EQ(block.substr(0, 8), "KELSIG01");
  PublicKey::Id id = key.publicKey().id();
  EXPECT_EQ(block.substr(8, 8), std::string(id.begin(), id.end()));
  // The length is given because the literal contains zero bytes. 0x5c is 92, low byte first, the
  // size of the whole block: 8 marker, 8 key id, 64 up to offset 80, 4 length, 8 marker.
  EXPECT_EQ(block.substr(80, 4), std::string("\x5c\0\0\0", 4));
  EXPECT_EQ(block.substr(84), "KELSIG01");

  // Signing again, with another key, replaces the block instead of stacking a second one.
  PrivateKey other = PrivateKey::generate();
  std::vector<uint8_t> resigned = ModuleSignature::sign(signedFile, other);
  EXPECT_EQ(resigned.size(), signedFile.size());
  std::vector<PublicKey> trusted{other.publicKey()};
  auto payload = ModuleSignature::verify(resigned, trusted, "file");
  EXPECT_EQ(std::vector<uint8_t>(payload.begin(), payload.end()), file);
  // The first signer's key no longer matches anything in the file.
  EXPECT_EQ(ModuleSignature::check(resigned, std::vector<PublicKey>{key.publicKey()}).status,
            ModuleSignature::Status::UnknownKey);
}

TEST(ModuleSignature, ChecksEveryByteBeforeTheBlock) {
  PrivateKey key = PrivateKey::generate();
  std::vector<PublicKey> trusted{key.publicKey()};
  std::vector<uint8_t> signedFile = ModuleSignature::sign(bytesOf("0123456789"), key);
  EXPECT_EQ(ModuleSignature::check(signedFile, trusted).status, ModuleSignature::Status::Valid);
  // Covers the 10 content bytes and the 92 of the block, one altered byte at a time. The status
  // differs with the place hit, so the test only demands that it is not Valid.
  for (size_t i = 0; i < signedFile.size(); ++i) {
    std::vector<uint8_t> altered = signedFile;
    altered[i] ^= 0x80;
    EXPECT_NE(ModuleSignature::check(altered, trusted).status, ModuleSignature::Status::Valid)
        << "byte " << i;
  }
  // Five bytes cannot hold a block, which counts as unsigned.
  EXPECT_EQ(ModuleSignature::check(bytesOf("short"), trusted).status,
            ModuleSignature::Status::Unsigned);
  EXPECT_THROW(ModuleSignature::verify(bytesOf("short"), trusted, "file"), IOError);
}

TEST(ModuleKeys, PemRoundTripAndRefusals) {
  PrivateKey key = PrivateKey::generate();
  PrivateKey reread = PrivateKey::fromPem(key.toPem());
  EXPECT_EQ(reread.publicKey(), key.publicKey());
  PublicKey publicKey = PublicKey::fromPem(key.publicKey().toPem());
  EXPECT_EQ(publicKey, key.publicKey());
  // The id is 8 bytes, hence 16 hex digits.
  EXPECT_EQ(publicKey.idHex().size(), 16u);

  EXPECT_THROW(PublicKey::fromPem("not a key"), IOError);
  // Well-formed PEM of the wrong kind is refused too.
  EXPECT_THROW(PrivateKey::fromPem(key.publicKey().toPem()), IOError);
  EXPECT_THROW(PublicKey::fromPemFile("/nonexistent/key.pub"), IOError);
}

}  // namespace
}  // namespace rt
