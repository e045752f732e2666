// P8: Base64 encode and decode of 64 MB against OpenSSL's EVP_EncodeBlock and EVP_DecodeBlock.
#include <openssl/evp.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "BenchTiming.h"
#include "vfw/utils/crypto/Base64.h"

using vfw::utils::crypto::Base64;

int main() {
  const size_t size = 64u << 20;
  std::vector<uint8_t> data(size);
  std::mt19937_64 rng(1);
  // The fixed seed gives the same bytes on every run; each 64-bit draw fills eight of them, lowest
  // byte first.
  for (size_t i = 0; i < size; i += 8) {
    uint64_t v = rng();
    for (size_t j = 0; j < 8 && i + j < size; ++j) data[i + j] = static_cast<uint8_t>(v >> (8 * j));
  }

  std::string text;
  double ourEncode = bench::bestSeconds(5, [&] { text = Base64::encodeBytes(data); });
  std::vector<uint8_t> back;
  // Decodes the text left by the last encode run, so the encode has to come first.
  double ourDecode = bench::bestSeconds(5, [&] { back = Base64::decodeBytes(text); });

  // Each side makes its output buffer per call, as a caller of either would.
  std::unique_ptr<unsigned char[]> sslText, sslBack;
  int encoded = 0, decoded = 0;
  double sslEncode = bench::bestSeconds(5, [&] {
    // Must hold the padded last group and a terminating NUL: 67108864 bytes leave a remainder of
    // 1, so the text is 89478488 characters and the buffer 89478492.
    sslText.reset(new unsigned char[size / 3 * 4 + 8]);
    encoded = EVP_EncodeBlock(sslText.get(), data.data(), static_cast<int>(size));
  });
  double sslDecode = bench::bestSeconds(5, [&] {
    sslBack.reset(new unsigned char[size + 8]);
    // The count includes the zero bytes standing for padding, here 67108866, so the buffer needs
    // more than size bytes and the count cannot be compared with size.
    decoded = EVP_DecodeBlock(sslBack.get(), sslText.get(), encoded);
  });

  bool same =
      back == data && text == std::string(sslText.get(), sslText.get() + encoded) && decoded >= 0;
  std::printf("P8 Base64 of %zu MB (outputs %s)\n", size >> 20, same ? "agree" : "DIFFER");
  // OpenSSL's time over ours: above 1 means ours is faster.
  std::printf("  encode  ours %8.1f MB/s  openssl %8.1f MB/s  ratio %.2fx\n",
              bench::megabytesPerSecond(size, ourEncode),
              bench::megabytesPerSecond(size, sslEncode), sslEncode / ourEncode);
  // Both decode rates count the Base64 text read, not the bytes produced.
  std::printf("  decode  ours %8.1f MB/s  openssl %8.1f MB/s  ratio %.2fx\n",
              bench::megabytesPerSecond(text.size(), ourDecode),
              bench::megabytesPerSecond(text.size(), sslDecode), sslDecode / ourDecode);
  return same ? 0 : 1;
}
