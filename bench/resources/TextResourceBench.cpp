// Encrypted text resources: a 1 MB text read from the package through the text loader (request,
// Base64, decryption, inflation), against the same file read and decoded directly with OpenSSL
// (Base64, HMAC-SHA256 check, AES-128-CBC) and zlib.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/io/File.h"
#include "rt/loop/Runtime.h"
#include "support/SideBySide.h"
#include "support/TempDir.h"
#include "vfw/VfwSetting.h"
#include "vfw/net/VeStringLoader.h"
#include "vfw/utils/crypto/EncryptedText.h"

namespace {

// Rows are added until the text reaches 1,048,576 bytes, so it ends on a whole row and may run
// slightly over. For i = 40 the numbers in the row are 40, 263 (1240 % 977) and 280.
std::string plainText() {
  std::string out;
  for (int i = 0; out.size() < (1 << 20); ++i)
    out += std::to_string(i) + ",名称" + std::to_string(i * 31 % 977) + ",一段说明文字 " +
           std::to_string(i * 7) + "\r\n";
  return out;
}

// The direct decoding a program without our loaders would write.
std::string direct(const std::string& path, const std::string& key) {
  std::ifstream in(path, std::ios::binary);
  std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Base64 turns every 4 characters into 3 bytes; the extra 3 leave room for a partial group.
  std::vector<uint8_t> raw(stored.size() / 4 * 3 + 3);
  int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const uint8_t*>(stored.data()),
                          static_cast<int>(stored.size()));
  if (n < 0) throw std::runtime_error("base64");
  // EVP_DecodeBlock counts the padding as bytes.
  const size_t padding = stored.ends_with("==") ? 2 : stored.ends_with('=') ? 1 : 0;
  // Eight characters ending in "==" are counted as 6 bytes, of which 4 are real. The exact size
  // matters because the tag is located from the end.
  const size_t size = static_cast<size_t>(n) - padding;
  // The decoded bytes are a 16-byte IV, the ciphertext and a 32-byte tag. Both keys come from the
  // same key text: its MD5 digest fills the 16-byte AES key, its SHA-256 digest the 32-byte MAC
  // key.
  uint8_t aesKey[16], macKey[32], tag[32];
  unsigned int len = 0;
  EVP_Digest(key.data(), key.size(), aesKey, &len, EVP_md5(), nullptr);
  EVP_Digest(key.data(), key.size(), macKey, &len, EVP_sha256(), nullptr);
  HMAC(EVP_sha256(), macKey, 32, raw.data(), size - 32, tag, &len);
  // The tag covers the IV and the ciphertext, and is compared before anything is decrypted, so a
  // wrong key or altered bytes end here.
  if (CRYPTO_memcmp(tag, raw.data() + size - 32, 32) != 0) throw std::runtime_error("mac");
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, aesKey, raw.data());
  std::vector<uint8_t> plain(size);
  int written = 0, last = 0;
  // The 48 bytes left out are the IV and the tag. The final call then writes the last block
  // without its padding, so the compressed length is written + last.
  EVP_DecryptUpdate(ctx, plain.data(), &written, raw.data() + 16, static_cast<int>(size - 48));
  EVP_DecryptFinal_ex(ctx, plain.data() + written, &last);
  EVP_CIPHER_CTX_free(ctx);
  std::string text(4 << 20, '\0');
  // On entry textSize is the room available, 4 MiB, and on return the inflated length, to which
  // the string is cut. A longer text would not fit and would throw.
  uLongf textSize = text.size();
  if (uncompress(reinterpret_cast<Bytef*>(text.data()), &textSize, plain.data(),
                 static_cast<uLong>(written + last)) != Z_OK)
    throw std::runtime_error("inflate");
  text.resize(textSize);
  return text;
}

}  // namespace

int main() {
  using vfw::net::VeStringLoader;
  testsupport::TempDir dir;
  const std::string plain = plainText();
  // The key must match VfwSetting::textCryptoKey, which the direct side decodes with.
  dir.put("secret.txt", vfw::utils::crypto::EncryptedText::encode(plain, "tobekani"));
  rt::File::setApplicationDirectoryPath(dir.path());
  rt::Runtime runtime;
  VeStringLoader::globalCryptoMode = true;
  auto loader = rt::make<VeStringLoader>();
  loader->cryptoMode = true;
  size_t sizes = 0;
  bench::compare(
      "1 MB encrypted text through the text loader",
      [&] {
        bool done = false;
        loader->load("secret.txt", [&] { done = true; });
        runtime.runUntil([&] { return done; });
        sizes += loader->getData().asString().size();
      },
      "the same decoding with OpenSSL and zlib",
      [&] {
        sizes += direct((dir / "secret.txt").string(), vfw::VfwSetting::textCryptoKey).size();
      },
      15, "<= 1.2x");
  // Each of the 15 rounds adds one decoded size per side, hence 30 texts; the factor has to follow
  // the round count.
  if (sizes != 30 * plain.size()) std::printf("decoded sizes differ!\n");
  return 0;
}
