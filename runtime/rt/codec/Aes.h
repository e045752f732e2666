// Encryption of byte buffers with a key string, for protected resources: the publisher encrypts,
// the program decrypts in place.
//
// Cipher: AES-128-CBC with PKCS#7 padding, then HMAC-SHA256 over IV and ciphertext
// (encrypt-then-MAC), so that a wrong key or damaged data is always detected before decryption.
// Keys, from the UTF-8 bytes of the key string K:
//   AES key  = MD5(K)                      (16 bytes)
//   MAC key  = SHA-256(K)                  (32 bytes)
// Layout of an encrypted buffer:
//   IV (16 random bytes) | ciphertext (a multiple of 16 bytes, at least 16) | tag (32 bytes)
// where tag = HMAC-SHA256(MAC key, IV | ciphertext).
#pragma once

#include <string_view>

#include "rt/core/ByteArray.h"

namespace rt {

// Encrypts the buffer's bytes in place with a fresh random IV; the position moves to the start.
void aesEncrypt(ByteArray& buffer, std::string_view key);
// Decrypts the buffer in place; the position moves to the start. Data that is too short, was made
// with another key or was altered raises an Error and leaves the buffer unchanged.
void aesDecrypt(ByteArray& buffer, std::string_view key);

}  // namespace rt
