/*
 * Encrypts and decrypts a ByteArray in place with OpenSSL. Both directions derive two keys from
 * the key string, one for the cipher and one for the tag, and share crypt() and tagOf().
 * Encryption builds its result in a separate buffer, and decryption checks the tag before it runs
 * the cipher.
 */
#include "rt/codec/Aes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <memory>

#include "rt/core/Error.h"

namespace rt {

namespace {

constexpr size_t BLOCK = 16;
constexpr size_t TAG = 32;

using Bytes = std::vector<uint8_t>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

struct Keys {
  std::array<uint8_t, 16> cipher;
  std::array<uint8_t, 32> mac;
};

Keys derive(std::string_view key) {
  Keys k{};
  unsigned int size = 0;
  if (!EVP_Digest(key.data(), key.size(), k.cipher.data(), &size, EVP_md5(), nullptr) ||
      !EVP_Digest(key.data(), key.size(), k.mac.data(), &size, EVP_sha256(), nullptr)) {
    throw Error("AES: key derivation failed");
  }
  return k;
}

std::array<uint8_t, TAG> tagOf(const Keys& keys, const uint8_t* data, size_t size) {
  std::array<uint8_t, TAG> tag{};
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), keys.mac.data(), static_cast<int>(keys.mac.size()), data, size,
            tag.data(), &length)) {
    throw Error("AES: authentication failed");
  }
  return tag;
}

// Runs AES-128-CBC over `in` into a new buffer; false when the cipher refuses (bad padding).
bool crypt(bool encrypt, const Keys& keys, const uint8_t* iv, const uint8_t* in, size_t size,
           Bytes& out) {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || !EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, keys.cipher.data(), iv,
                                 encrypt ? 1 : 0)) {
    throw Error("AES: cannot start the cipher");
  }
  // Padding adds 1 to 16 bytes, so one extra block is room enough: 16 bytes of input give 32 of
  // output. The final resize trims what was not used.
  out.resize(size + BLOCK);
  int written = 0;
  int last = 0;
  if (!EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(size)) ||
      !EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last)) {
    return false;
  }
  out.resize(static_cast<size_t>(written + last));
  return true;
}

}  // namespace

void aesEncrypt(ByteArray& buffer, std::string_view key) {
  const Keys keys = derive(key);
  std::array<uint8_t, BLOCK> iv{};
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) throw Error("AES: no random IV");
  Bytes cipher;
  if (!crypt(true, keys, iv.data(), buffer.data(), buffer.length(), cipher))
    throw Error("AES: encryption failed");

  Bytes out(iv.begin(), iv.end());
  out.insert(out.end(), cipher.begin(), cipher.end());
  // Taken while `out` holds just the IV and ciphertext, the same range that decryption checks.
  const auto tag = tagOf(keys, out.data(), out.size());
  out.insert(out.end(), tag.begin(), tag.end());
  buffer.bytes() = std::move(out);
  buffer.setPosition(0);
}

void aesDecrypt(ByteArray& buffer, std::string_view key) {
  const Bytes& in = buffer.bytes();
  // An empty plaintext still gives 16 + 16 + 32 = 64 bytes, the least accepted. 70 bytes are
  // refused, since 70 - 32 = 38 is no multiple of 16.
  if (in.size() < BLOCK * 2 + TAG || (in.size() - TAG) % BLOCK != 0)
    throw Error("AES: the data is not an encrypted buffer");
  const Keys keys = derive(key);
  const size_t signedSize = in.size() - TAG;
  const auto tag = tagOf(keys, in.data(), signedSize);
  // CRYPTO_memcmp takes the same time wherever the bytes differ, unlike memcmp.
  if (CRYPTO_memcmp(tag.data(), in.data() + signedSize, TAG) != 0)
    throw Error("AES: wrong key or damaged data");
  Bytes plain;
  if (!crypt(false, keys, in.data(), in.data() + BLOCK, signedSize - BLOCK, plain))
    throw Error("AES: bad padding");
  // `in` refers to the buffer's own bytes, so they are replaced only after the last step that
  // reads them or can throw.
  buffer.bytes() = std::move(plain);
  buffer.setPosition(0);
}

}  // namespace rt
