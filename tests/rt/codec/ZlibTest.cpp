#include <gtest/gtest.h>

#include "rt/codec/Zlib.h"
#include "rt/core/Error.h"

namespace rt {
namespace {

TEST(Zlib, CompressAndUncompressRoundTripWithTheZlibHeader) {
  std::string text;
  for (int i = 0; i < 2000; ++i)
    text += "\xE6\x96\x87\xE6\x9C\xAC line " + std::to_string(i) + "\n";
  auto buffer = ByteArray::fromText(text);
  zlibCompress(*buffer);
  ASSERT_GE(buffer->length(), 2u);
  EXPECT_EQ(buffer->bytes()[0], 0x78);                                  // deflate, 32K window
  EXPECT_EQ(((buffer->bytes()[0] << 8) | buffer->bytes()[1]) % 31, 0);  // header check bits
  EXPECT_LT(buffer->length(), text.size() / 4);
  EXPECT_EQ(buffer->position(), buffer->length());

  zlibUncompress(*buffer);
  EXPECT_EQ(buffer->position(), 0u);
  EXPECT_EQ(buffer->readUTFBytes(buffer->length()), text);

  auto empty = make<ByteArray>();
  zlibCompress(*empty);
  zlibUncompress(*empty);
  EXPECT_EQ(empty->length(), 0u);
}

TEST(Zlib, CorruptInputRaisesAndLeavesTheBufferAsItWas) {
  const std::vector<uint8_t> good = zlibDeflate(std::vector<uint8_t>(5000, 'a'));
  std::vector<uint8_t> flipped = good;
  flipped[good.size() / 2] ^= 0x55;
  std::vector<uint8_t> badChecksum = good;
  badChecksum.back() ^= 1;
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  const std::vector<std::vector<uint8_t>> cases = {
      {},      {1, 2, 3, 4}, std::vector<uint8_t>(good.begin(), good.end() - 3),  // truncated
      flipped, badChecksum,  trailing,
  };
  for (const auto& bytes : cases) {
    auto buffer = make<ByteArray>(bytes);
    buffer->setPosition(1);
    try {
      zlibUncompress(*buffer);
      ADD_FAILURE() << "inflated " << bytes.size() << " bytes";
    } catch (const IOError& e) {
      EXPECT_EQ(e.errorID(), 2058);
    }
    EXPECT_EQ(buffer->bytes(), bytes);
    EXPECT_EQ(buffer->position(), 1u);
  }
}

}  // namespace
}  // namespace rt
