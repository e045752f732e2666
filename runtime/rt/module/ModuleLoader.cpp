/*
 * Turns a module file or its bytes into an opened Module: load reads the file for loadBytes, which
 * strips the signature block, checking it unless that is switched off, and tests for an ELF image
 * before opening anything.
 */
#include "rt/module/ModuleLoader.h"

#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/io/WholeFile.h"
#include "rt/module/BuildModuleKey.h"
#include "rt/module/ModuleImage.h"
#include "rt/module/ModuleSignature.h"

namespace rt {

ModuleLoader::ModuleLoader() : m_trusted(buildKeys()) {}

std::vector<PublicKey> ModuleLoader::buildKeys() {
  return {buildModuleKey()};
}

Ref<Module> ModuleLoader::load(const std::string& path) const {
  return loadBytes(readWholeFile(path), path);
}

Ref<Module> ModuleLoader::loadBytes(std::span<const uint8_t> bytes, const std::string& name) const {
  if (!m_verify) trace("[ModuleLoader] signature check is off, loading", name);
  std::span<const uint8_t> image = m_verify
                                       ? ModuleSignature::verify(bytes, m_trusted, "Module " + name)
                                       : ModuleSignature::payload(bytes);
  if (!isModuleImage(image)) throw IOError("Module " + name + ": not a module file");
  Ref<Module> module = Ref<Module>::adopt(new Module(name));
  // The Ref already owns the module, so a throw from open releases it.
  module->open(image);
  return module;
}

}  // namespace rt
