// Loads modules into the running program, from a file or from bytes in memory, after checking the
// publisher's signature (see ModuleSignature.h) against the keys the loader trusts. By default it
// trusts the build's module key (the build setting KEL_MODULE_PUBLIC_KEY, compiled in) and checks
// every module; turning the check off is an explicit choice for development.
//
// Every failure (unreadable file, missing, damaged, foreign or broken signature, a library the
// dynamic loader refuses, no entry, a throwing entry) is an IOError that names the module.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rt/core/Ref.h"
#include "rt/module/Module.h"
#include "rt/module/PublicKey.h"

namespace rt {

class ModuleLoader {
 public:
  // Trusts the build's module key, with signature checks on.
  ModuleLoader();

  // The build's module key, compiled into the program.
  static std::vector<PublicKey> buildKeys();

  const std::vector<PublicKey>& trustedKeys() const { return m_trusted; }
  void setTrustedKeys(std::vector<PublicKey> keys) { m_trusted = std::move(keys); }
  void addTrustedKey(const PublicKey& key) { m_trusted.push_back(key); }

  bool verifiesSignatures() const { return m_verify; }
  // Development only: false loads modules without checking their signatures.
  void setVerifySignatures(bool verify) { m_verify = verify; }

  // Loads the module file at `path`. The file is read once; what was checked is what is loaded.
  Ref<Module> load(const std::string& path) const;
  // Loads a module from its file's bytes; `name` names it in messages and to the module.
  Ref<Module> loadBytes(std::span<const uint8_t> bytes, const std::string& name) const;

 private:
  std::vector<PublicKey> m_trusted;
  bool m_verify = true;
};

}  // namespace rt
