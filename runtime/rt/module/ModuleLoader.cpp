#include "rt/module/ModuleLoader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "rt/core/Error.h"
#include "rt/core/Trace.h"
#include "rt/module/BuildModuleKey.h"
#include "rt/module/ModuleSignature.h"

namespace rt {

ModuleLoader::ModuleLoader() : m_trusted(buildKeys()) {}

std::vector<PublicKey> ModuleLoader::buildKeys() {
  return {buildModuleKey()};
}

Ref<Module> ModuleLoader::load(const std::string& path) const {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IOError("Module " + path + ": cannot be read: " + std::strerror(errno));
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) throw IOError("Module " + path + ": cannot be read: " + std::strerror(errno));
  return loadBytes(bytes, path);
}

Ref<Module> ModuleLoader::loadBytes(std::span<const uint8_t> bytes, const std::string& name) const {
  if (!m_verify) trace("[ModuleLoader] signature check is off, loading", name);
  std::span<const uint8_t> image = m_verify
                                       ? ModuleSignature::verify(bytes, m_trusted, "Module " + name)
                                       : ModuleSignature::payload(bytes);
  Ref<Module> module = Ref<Module>::adopt(new Module(name));
  module->open(image);
  return module;
}

}  // namespace rt
