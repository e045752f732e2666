/*
 * Checks the MD5 digest against known answers and the AES functions by round trips and deliberate
 * damage. Encryption and decryption rewrite the ByteArray they are given, so the tests keep a copy
 * of the bytes to compare with. The last test chains AES with zlib the way text resources are
 * packed.
 */
#include <gtest/gtest.h>

#include "rt/codec/Aes.h"
#include "rt/codec/Digest.h"
#include "rt/codec/Zlib.h"
#include "rt/core/Error.h"

namespace rt {
namespace {

TEST(Md5, KnownDigests) {
  // RFC 1321 test suite, and a UTF-8 text.
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // Eighty digits exceed MD5's 64-byte block, so the digest has to carry its state from one block
  // to the next.
  EXPECT_EQ(
      md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
      "57edf4a22be3c955ac49da2e2107b67a");
  const std::vector<uint8_t> bytes = {'a', 'b', 'c'};
  EXPECT_EQ(md5Hex(bytes), md5Hex("abc"));
  EXPECT_EQ(md5Hex("\xE4\xB8\xAD"), "aed1dfbc31703955e64806b799b67645");
}

TEST(Aes, RoundTripInPlaceForEveryPaddingLength) {
  // Lengths on both sides of a block boundary. For 15 bytes the result is 16 + 16 + 32 = 64; for
  // 16 the padding takes a block of its own, giving 16 + 32 + 32 = 80.
  for (size_t n : {0, 1, 15, 16, 17, 31, 32, 1000}) {
    std::vector<uint8_t> plain(n);
    for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 7);
    auto buffer = make<ByteArray>(plain);
    aesEncrypt(*buffer, "tobekani");
    // IV, whole blocks of ciphertext (padding always adds at least one byte), tag.
    EXPECT_EQ(buffer->length(), 16 + (n / 16 + 1) * 16 + 32) << n;
    aesDecrypt(*buffer, "tobekani");
    EXPECT_EQ(buffer->bytes(), plain) << n;
    EXPECT_EQ(buffer->position(), 0u);
  }
}

TEST(Aes, FreshIvMakesEachEncryptionDifferent) {
  auto a = ByteArray::fromText("same text");
  auto b = ByteArray::fromText("same text");
  aesEncrypt(*a, "k");
  aesEncrypt(*b, "k");
  EXPECT_NE(a->bytes(), b->bytes());
}

TEST(Aes, WrongKeyOrDamagedDataFailsAndLeavesTheBuffer) {
  auto sealed = ByteArray::fromText("secret resource text");
  aesEncrypt(*sealed, "tobekani");
  const std::vector<uint8_t> encrypted = sealed->bytes();

  std::vector<std::vector<uint8_t>> damaged;
  // The 20-byte text seals to 80 bytes. Offset 0 lies in the IV, 20 in the first ciphertext block
  // and 79 in the tag, so one flipped bit in each part must be noticed.
  for (size_t at : {size_t(0), size_t(20), encrypted.size() - 1}) {
    damaged.push_back(encrypted);
    damaged.back()[at] ^= 0x01;
  }
  damaged.push_back(std::vector<uint8_t>(encrypted.begin(), encrypted.end() - 1));
  // Forty bytes are fewer than the smallest sealed form, 16 + 16 + 32 = 64.
  damaged.push_back(std::vector<uint8_t>(40, 0));
  damaged.push_back({});

  auto buffer = make<ByteArray>(encrypted);
  EXPECT_THROW(aesDecrypt(*buffer, "tobekanI"), Error);
  EXPECT_THROW(aesDecrypt(*buffer, ""), Error);
  // Compared after two failed attempts: a decryption that fails must not leave partial output
  // behind.
  EXPECT_EQ(buffer->bytes(), encrypted);
  for (const auto& bytes : damaged) {
    auto b = make<ByteArray>(bytes);
    EXPECT_THROW(aesDecrypt(*b, "tobekani"), Error) << bytes.size();
    EXPECT_EQ(b->bytes(), bytes);
  }
}

TEST(Aes, EncryptedTextResourceChainDecodes) {
  // The publisher's order: UTF-8 text, zlib, AES; the program undoes it in place.
  const std::string text = "<paras><para name=\"a\" value=\"\xE4\xB8\xAD\"/></paras>";
  auto buffer = ByteArray::fromText(text);
  zlibCompress(*buffer);
  aesEncrypt(*buffer, "tobekani");

  aesDecrypt(*buffer, "tobekani");
  zlibUncompress(*buffer);
  // Reading the full length from here also needs the position to be at the start after
  // uncompressing.
  EXPECT_EQ(buffer->readUTFBytes(buffer->length()), text);
}

}  // namespace
}  // namespace rt
