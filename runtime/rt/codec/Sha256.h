// SHA-256 (FIPS 180-4) over bytes fed in pieces, as lower-case hexadecimal text: the integrity
// digest of downloaded content files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

struct evp_md_ctx_st;

namespace rt {

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void update(std::span<const uint8_t> bytes);
  // Feeds the first `bytes` bytes of `file`; false when it cannot be read that far.
  bool updateFromFile(const std::filesystem::path& file, uint64_t bytes);
  // The digest of everything fed so far, as 64 lower-case hexadecimal digits (once: the digest
  // ends the computation).
  std::string hexDigest();

  // The digest of `bytes`.
  static std::string hexOf(std::span<const uint8_t> bytes);

 private:
  struct FreeContext {
    void operator()(evp_md_ctx_st* ctx) const;
  };
  std::unique_ptr<evp_md_ctx_st, FreeContext> m_ctx;
};

}  // namespace rt
