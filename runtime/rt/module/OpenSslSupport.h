// Glue between the module keys and OpenSSL: owning handles, PEM text in and out, and the error
// text OpenSSL leaves behind. Private to rt/module.
#pragma once

#include <openssl/bio.h>
#include <openssl/evp.h>

#include <memory>
#include <string>
#include <string_view>

namespace rt::openssl {

struct PkeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

struct BioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, BioFree>;

// A read-only memory BIO over `text`.
Bio readBio(std::string_view text);
// The contents written to a memory BIO.
std::string bioText(BIO* bio);
// OpenSSL's last error as text (and clears the queue); `fallback` when there is none.
std::string lastError(const char* fallback);
// The whole text of a key file; throws IOError when it cannot be read.
std::string readKeyFile(const std::string& path);

}  // namespace rt::openssl
